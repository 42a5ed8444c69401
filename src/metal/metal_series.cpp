// The metal-ligand bridge: metal series read out of Module1 into core values, and the free-ligand
// and buffer solves written back.

#include "metal/metal_series.h"

#include "metal/core/ligand_solver.h"
#include "plot/corrections.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/platform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

const QString &notFound()
{
    static const QString text
        = QStringLiteral(" No answer was found in plot range. Please check entered values.");
    return text;
}

} // namespace

namespace metal {

zorva::MetalLigandSeries metalSeries(const SharedState &m, Integer s)
{
    zorva::MetalLigandSeries r;
    r.nK = static_cast<int>(std::clamp<Integer>(m.nK(s), 0, zorva::kMaxSteps));
    for (int j = 1; j <= r.nK; ++j) {
        r.Kf[static_cast<std::size_t>(j - 1)] = m.Kf(j, s);
    }
    r.CM = m.CM(s);
    r.CL = m.CL(s);
    r.mL = m.mL(s);
    r.aN = m.aN(s);
    r.F0prime = m.F0prime(s);
    r.chargeM = m.chargeM(s);
    r.chargeL = m.chargeL(s);
    r.corrected = m.iDavies(s) == 1;
    r.f = sharedCoefficients(m);
    return r;
}

zorva::MetalLigandSeries checkedMetalSeries(SharedState &m, Integer s)
{
    if (m.iDavies(s) == 1) {
        // The fraction function itself reports a charge beyond the table
        // (metal, ligand or any complex) and switches the corrections of the
        // series off; the free ligand it is given does not matter for that.
        m.delta(1.0f, s);
    }
    return metalSeries(m, s);
}

float ligandRange(const SharedState &m)
{
    std::vector<zorva::MetalLigandSeries> all;
    all.reserve(static_cast<std::size_t>(std::clamp<Integer>(m.no, 0, 20)));
    for (Integer s = 1; s <= std::min<Integer>(m.no, 20); ++s) {
        if (seriesAnswers(m, s)) { // a series that is not drawn sets no range
            all.push_back(metalSeries(m, s));
        }
    }
    return zorva::ligandRange(all);
}

void stackMetalSeries(SharedState &m)
{
    m.no = 15;
    for (Integer s = 1; s <= 15; ++s) {
        m.ab(s) = m.ab(1);
        m.nK(s) = m.nK(1);
        m.aN(s) = m.aN(1);
        m.F0prime(s) = m.F0prime(1);
        m.chargeM(s) = m.chargeM(1);
        m.chargeL(s) = m.chargeL(1);
        m.mL(s) = m.mL(1);
        m.ionicstrength(s) = m.ionicstrength(1);
        m.iDavies(s) = m.iDavies(1);
        for (Integer j = 1; j <= 6; ++j) {
            m.Kf(j, s) = m.Kf(j, 1);
        }
        m.CL(s)
            = s == 1 ? 1.0f : static_cast<Single>(std::pow(10.0, static_cast<double>(1 - s) * 0.5));
        m.CM(s) = m.CL(s);
    }
}

void solveFreeLigand(SharedState &m)
{
    const Integer n = m.no;
    // A series whose form was refused before any was taken has no constants
    // or concentrations to solve with: no answer, no marker.
    for (Integer k = 1; k <= n; ++k) {
        if (!seriesAnswers(m, k)) {
            m.icursor = 0;
            m.cursor_pos.clear();
            return;
        }
    }
    m.davies(n);
    // The first point of the scan ([L] = 1): the fraction function reports a
    // charge too large for activity corrections there and switches the
    // corrections of the series off, so the solve runs without them.
    m.delta(1.0f, n);
    m.maxx = ligandRange(m);

    const zorva::LigandAnswer answer = zorva::solveLigand(metalSeries(m, n), m.maxx);
    if (answer.found) {
        // The grid point's own pL (a whole number of thousandths).
        const QString pL = Str(static_cast<Single>(answer.step) / 1000.0f);
        m.icursor = 1;
        m.cursor_pos = pL;
        m.Kftext(13, n) = pL;
        m.L(n) = answer.L;
    } else {
        m.icursor = 2;
        m.cursor_pos = notFound();
    }
}

Refusal chooseFreeLigand(SharedState &m, const QString &typed)
{
    const TypedNumber read(typed);
    if (!read.taken()) {
        // The last valid choice stays.
        return read.asSingle();
    }
    if (m.pLog(m.no2) == 1) {
        m.icursor = 1;
        m.cursor_pos = read.text(); // with a point, as the marker and records write it
        if (typed.isEmpty()) {
            // A blank pL reads as pL 0, as the fraction table reads it; the
            // store keeps the free ligand of an earlier choice for a blank
            // field, which the record would otherwise print as this one's.
            m.L(m.no2) = 1.0f;
        }
        return Refusal::None;
    }
    const double L = read.value();
    if (!(L > 0.0) || !std::isfinite(L)) {
        // No pL belongs to a free ligand that is not a positive number.
        m.icursor = 2;
        m.cursor_pos = notFound();
        return Refusal::None;
    }
    m.icursor = 1;
    // The pL of a typed single [L], with the digits a single carries.
    m.cursor_pos = Str(static_cast<Single>(-std::log10(L)));
    return Refusal::None;
}

} // namespace metal

namespace metal {

zorva::BufferResult solveBuffer(SharedState &m, Integer s, Double base, Double acid)
{
    const Integer n = std::clamp<Integer>(m.nK(0), 0, zorva::kMaxSteps);
    std::array<double, zorva::kMaxSteps> K {};
    for (Integer j = 1; j <= n; ++j) {
        K[static_cast<std::size_t>(j - 1)] = m.Kf(j, 0);
    }
    const zorva::ActivityCoefficients c = sharedCoefficients(m);
    const auto count = static_cast<std::size_t>(n);
    zorva::BufferInputs in;
    in.base = base;
    in.acid = acid;
    in.Ka = m.Ka(0, 0);
    in.Kf = std::span<const double>(K.data(), count);
    in.F0prime = m.F0prime(0);
    in.chargeM = m.chargeM(0);
    in.chargeL = m.chargeL(0);
    in.f = m.iDavies(0) == 1 ? &c : nullptr;
    std::array<double, zorva::kMaxSpecies> d {};
    const zorva::BufferResult r = zorva::bufferFormation(in, std::span(d.data(), count + 1));

    for (Integer j = 0; j <= n; ++j) {
        m.d(j) = d[static_cast<std::size_t>(j)];
    }
    m.F0 = r.formation.F0;
    m.nL(0) = r.formation.nL;
    if (r.formation.fault == zorva::ChargeFault::Complex) {
        m.iDavies(0) = 0;
        postMessage(QStringLiteral("ML") + Str(r.formation.tooLargeAtStep)
                    + QStringLiteral(" complex charge of ") + Str(r.formation.complexCharge)
                    + QStringLiteral("  is too large for activity corrections!"));
    } else if (r.formation.fault == zorva::ChargeFault::MetalOrLigand) {
        switchCorrectionsOff(m, 0);
    }
    m.H(s) = r.H;
    return r;
}

} // namespace metal
