// The acid-base bridge: acid series read out of Module1 into core values, and the hydrogen-ion and
// alpha solves written back.

#include "acidbase/acid_series.h"

#include "acidbase/core/acidbase_curves.h"
#include "acidbase/core/hydrogen_solver.h"
#include "plot/core/fractions.h"
#include "plot/corrections.h"
#include "shell/field_values.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace {

// What an alpha calculation of series s leaves in the shared state: the
// fractions a(0..nK), D0 and nH(s); a charge beyond the coefficient table
// switches the corrections of the series off.
void storeFractions(SharedState &m, Integer s, std::span<const double> a,
                    const zorva::AlphaResult &r)
{
    for (std::size_t j = 0; j < a.size(); ++j) {
        m.a(static_cast<Integer>(j)) = a[j];
    }
    m.D0 = r.D0;
    m.nH(s) = r.nH;
    if (r.tooLargeAtStep > 0) {
        switchCorrectionsOff(m, s);
    }
}

} // namespace

namespace acidbase {

zorva::AcidBaseSeries acidSeries(const SharedState &m, Integer s)
{
    zorva::AcidBaseSeries r;
    r.nK = static_cast<int>(std::clamp<Integer>(m.nK(s), 0, zorva::kMaxSteps));
    for (int j = 1; j <= r.nK; ++j) {
        r.Ka[static_cast<std::size_t>(j - 1)] = m.Ka(j, s);
    }
    r.C = m.C(s);
    r.B = m.B(s);
    r.mL = m.mL(s);
    r.Kw = m.Kw(s);
    r.chargeH = m.chargeH(s);
    r.counter = m.counter(s);
    r.ab = m.ab(s);
    r.corrected = m.iDavies(s) == 1;
    r.f = sharedCoefficients(m);
    return r;
}

zorva::AcidBaseSeries checkedAcidSeries(SharedState &m, Integer s)
{
    zorva::AcidBaseSeries series = acidSeries(m, s);
    if (series.corrected && !zorva::correctionsFit(series)) {
        series.corrected = false;
        switchCorrectionsOff(m, s);
    }
    return series;
}

void solveHydrogen(SharedState &m)
{
    m.maxx = 14.0f;
    // A solute whose form was refused before any was taken has no
    // concentration or constants to solve with: no answer, no marker.
    for (Integer k = 1; k <= m.no; ++k) {
        if (!seriesAnswers(m, k)) {
            m.icursor = 0;
            m.cursor_pos.clear();
            return;
        }
    }
    m.davies(m.no);
    // The first point of the scan (pH 0) for every series: the fraction
    // function reports charges too large for activity corrections there and
    // switches that series' corrections off.
    for (Integer k = 1; k <= m.no; ++k) {
        m.alpha(1.0f, k);
    }

    std::vector<zorva::AcidBaseSeries> solutes;
    solutes.reserve(static_cast<std::size_t>(std::max<Integer>(m.no, 0)));
    for (Integer k = 1; k <= m.no; ++k) {
        solutes.push_back(acidSeries(m, k));
    }
    zorva::HydrogenProblem problem;
    problem.solutes = solutes;
    problem.Kw = m.Kw(m.no2);
    for (int z = 0; z <= zorva::kMaxCharge; ++z) {
        problem.f[static_cast<std::size_t>(z)] = m.f(z);
    }
    problem.steps = static_cast<int>(std::lround(m.maxx * 1000.0f));

    const zorva::HydrogenAnswer answer = zorva::solveHydrogen(problem);
    if (answer.found) {
        // The grid point's own pH (a whole number of thousandths).
        const QString pH = Str(static_cast<Single>(answer.step) / 1000.0f);
        m.icursor = 1;
        m.cursor_pos = pH;
        m.Katext(11, m.no2) = pH;
        m.H(m.no2) = std::pow(10.0, -fieldValue(pH));
    } else {
        m.icursor = 2;
        m.cursor_pos = QStringLiteral(" No answer found.");
    }
}

zorva::AlphaTable solveAlpha(SharedState &m, Integer s, const QString &chosenPH)
{
    const zorva::AlphaTable table
        = zorva::alphaTable(acidSeries(m, s), chosenPH.isEmpty(), fieldValue(chosenPH));
    m.H(s) = table.H;
    storeFractions(m, s, std::span(table.a.data(), static_cast<std::size_t>(table.nK) + 1),
                   table.fractions);
    return table;
}

QString acidSpeciesLabel(Integer p, Integer charge)
{
    QString c;
    if (charge == 1) {
        c = QStringLiteral("+");
    } else if (charge == -1) {
        c = QStringLiteral("-");
    } else if (charge > 0) {
        c = QStringLiteral("+") + Str(charge);
    } else if (charge < 0) {
        c = Str(charge);
    }
    if (p == 0) {
        return QStringLiteral("A") + c;
    }
    if (p == 1) {
        return QStringLiteral("HA") + c;
    }
    return QStringLiteral("H") + Str(p) + QStringLiteral("A") + c;
}

void composeAcidLabels(SharedState &m, Integer s)
{
    const Integer n = std::clamp<Integer>(m.nK(s), 0, zorva::kMaxSteps);
    // Kept far from the ends of the Integer range, so z - k cannot overflow.
    constexpr Integer limit = std::numeric_limits<Integer>::max() / 2;
    const Integer z = std::clamp<Integer>(m.chargeH(s), -limit, limit);
    for (Integer k = 0; k <= n; ++k) {
        // The species that has lost k protons holds n - k of them.
        m.HA(n - k, s) = acidSpeciesLabel(n - k, z - k);
    }
}

void stackAcidSeries(SharedState &m)
{
    m.no = 15;
    for (Integer s = 1; s <= 15; ++s) {
        m.ab(s) = m.ab(1);
        m.nK(s) = m.nK(1);
        m.Kw(s) = m.Kw(1);
        m.chargeH(s) = m.chargeH(1);
        m.counter(s) = m.counter(1);
        m.H(s) = m.H(1);
        m.mL(s) = m.mL(1);
        m.ionicstrength(s) = m.ionicstrength(1);
        m.iDavies(s) = m.iDavies(1);
        for (Integer j = 1; j <= 6; ++j) {
            m.Ka(j, s) = m.Ka(j, 1);
        }
        m.C(s) = zorva::stackedConcentration(static_cast<int>(s));
        m.B(s) = m.C(s);
    }
}

} // namespace acidbase

void SharedState::alpha(Single h, Integer s)
{
    const zorva::AcidBaseSeries series = acidbase::acidSeries(*this, s);
    const std::span<const float> K = series.constants();
    std::array<double, zorva::kMaxSteps + 1> out {};
    const std::span<double> fractions(out.data(), K.size() + 1);
    const zorva::AlphaResult r = zorva::alphaFractions(h, K, series.chargeH, series.counter,
                                                       series.coefficients(), fractions);
    storeFractions(*this, s, fractions, r);
}
