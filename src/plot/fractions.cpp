// Fraction functions of the shared state: Davies coefficients, delta and redox
// fractions of one series (the alpha fractions belong to the acid-base
// family's bridge, acidbase/acid_series.cpp). Each routine reads the series
// from Module1, lets the plain-value core (plot/core/fractions.h) do the
// arithmetic and writes the shared work arrays (f; d, F0, nL; p).
//
// Counts read from the series are cut to what the arrays hold, so a stray
// count can never index past them: nK to 0..6 for delta (Kf rows 1..6, d
// 0..6), 0..6 half reactions for rhoE, 0..3 reductant and 0..3 oxidant
// couples for rhoR (ER rows 1..3 and 4..6, p 0..3 and 4..7), and the solid
// flag iMs to 0..1.

#include "plot/core/fractions.h"
#include "plot/corrections.h"
#include "shell/core/plot_types.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace {

constexpr Integer kMaxReductantCouples = 3;
constexpr Integer kMaxOxidantCouples = 3;
constexpr Integer kMaxHalfReactions = 6;

// Fills p(first..first + count) with the fractions of a chain of half
// reactions taken from rows row0 + 1 .. row0 + count of table.
template<class Table>
void chainFractions(SharedState &m, const Table &table, Integer row0, Integer count, Integer first,
                    Single E, Integer s)
{
    std::array<zorva::HalfReaction, kMaxHalfReactions> rows {};
    for (Integer i = 1; i <= count; ++i) {
        const Integer k = row0 + i;
        rows[static_cast<std::size_t>(i - 1)] = {table(0, k, s), table(1, k, s), table(2, k, s)};
    }
    std::array<double, kMaxHalfReactions + 1> out {};
    const auto n = static_cast<std::size_t>(count);
    zorva::redoxFractions(E, m.pH(s), std::span(rows.data(), n), std::span(out.data(), n + 1));
    for (Integer j = 0; j <= count; ++j) {
        m.p(first + j) = out[static_cast<std::size_t>(j)];
    }
}

} // namespace

void SharedState::davies(Integer s)
{
    const zorva::ActivityCoefficients c
        = (iDavies(s) == 1 || zorva::plotType(itype).family == zorva::PlotFamily::Calculator)
        ? zorva::daviesCoefficients(ionicstrength(s))
        : zorva::unitCoefficients();
    for (int z = 0; z <= zorva::kMaxCharge; ++z) {
        f(z) = c[static_cast<std::size_t>(z)];
    }
}

void SharedState::delta(Single freeL, Integer s)
{
    const Integer n = std::clamp<Integer>(nK(s), 0, zorva::kMaxSteps);
    std::array<double, zorva::kMaxSteps> K {};
    for (Integer j = 1; j <= n; ++j) {
        K[static_cast<std::size_t>(j - 1)] = Kf(j, s);
    }
    const zorva::ActivityCoefficients c = sharedCoefficients(*this);
    std::array<double, zorva::kMaxSteps + 1> out {};
    const auto count = static_cast<std::size_t>(n);
    const zorva::DeltaResult r = zorva::deltaFractions(
        freeL, std::span(K.data(), count), F0prime(s), chargeM(s), chargeL(s),
        iDavies(s) == 1 ? &c : nullptr, std::span(out.data(), count + 1));
    for (Integer j = 0; j <= n; ++j) {
        d(j) = out[static_cast<std::size_t>(j)];
    }
    F0 = r.F0;
    nL(s) = r.nL;
    if (r.fault == zorva::ChargeFault::Complex) {
        iDavies(s) = 0;
        postMessage(QStringLiteral("ML") + Str(r.tooLargeAtStep)
                    + QStringLiteral(" complex charge of ") + Str(r.complexCharge)
                    + QStringLiteral("  is too large for activity corrections!"));
    } else if (r.fault == zorva::ChargeFault::MetalOrLigand) {
        // The complex is within the table but the metal or ligand charge is
        // not: the coefficient of that charge does not exist.
        switchCorrectionsOff(*this, s);
    }
}

void SharedState::rhoE(Single E, Integer s)
{
    const Integer m = std::clamp<Integer>(iMs(s), 0, 1);
    const Integer n = std::clamp<Integer>(nK(s), 0, kMaxHalfReactions);
    chainFractions(*this, EE, m, std::max<Integer>(n - m, 0), 0, E, s);
}

void SharedState::rhoR(Single E, Integer s)
{
    const Integer m = std::clamp<Integer>(iMs(s), 0, 1);
    const Integer n = std::clamp<Integer>(nK(s), 0, kMaxReductantCouples);
    chainFractions(*this, ER, m, std::max<Integer>(n - m, 0), 0, E, s);
    if (nK2(s) < 1) {
        return; // no oxidant: p(4..7) keep their values
    }
    const Integer n2 = std::min<Integer>(nK2(s), kMaxOxidantCouples);
    chainFractions(*this, ER, 3, n2, 4, E, s);
}

Single SharedState::log10(Double x)
{
    return zorva::singleLog10(x);
}
