// The alpha and delta fraction tables at a chosen pH or pL, on plain values.

#include "acidbase/core/fraction_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zorva {

namespace {

// A double narrowed to single precision the way the hardware rounds, without
// the undefined conversion of a finite value beyond the single range: such a
// value becomes an infinity of its sign.
float narrowToSingle(double v)
{
    constexpr double top = std::numeric_limits<float>::max();
    if (v > top) {
        return std::numeric_limits<float>::infinity();
    }
    if (v < -top) {
        return -std::numeric_limits<float>::infinity();
    }
    // A NaN fails both comparisons above and passes through this cast as a NaN, so callers must
    // still test for it.
    return static_cast<float>(v);
}

// 10^-p for a typed p (pH or pL); blank means p = 0.
double fromMinusLog(bool blank, double p)
{
    return blank ? 1.0 : std::pow(10.0, -p);
}

int clampedCount(std::size_t n)
{
    // The minimum is taken before the cast, so a huge size cannot wrap to a negative int. The cap
    // also keeps n + 1 fractions within the kMaxSteps + 1 elements of the tables' arrays.
    return static_cast<int>(std::min<std::size_t>(n, kMaxSteps));
}

} // namespace

TableCell TableCell::number(double v)
{
    if (!std::isfinite(v)) {
        return undefined();
    }
    TableCell c;
    c.kind = Kind::Number;
    c.value = v;
    return c;
}

TableCell TableCell::singleNumber(float v)
{
    // The flag is set even when number() returned an undefined cell, so a reader has to look at
    // kind before single.
    TableCell c = number(v);
    c.single = true;
    return c;
}

TableCell TableCell::undefined()
{
    TableCell c;
    c.kind = Kind::Undefined;
    return c;
}

// The fractions are computed from [H+] rounded to single, while t.H keeps the double value for the
// activity below.
AlphaTable alphaTable(const AcidBaseSeries &series, bool chosenBlank, double chosenPH)
{
    AlphaTable t;
    const std::span<const float> Ka = series.constants();
    const ActivityCoefficients *f = series.coefficients();
    t.nK = clampedCount(Ka.size());
    const auto n = static_cast<std::size_t>(t.nK);
    t.H = fromMinusLog(chosenBlank, chosenPH);
    t.fractions = alphaFractions(narrowToSingle(t.H), Ka.first(n), series.chargeH, series.counter,
                                 f, std::span(t.a.data(), n + 1));
    for (std::size_t j = 0; j <= n; ++j) {
        t.fraction[j] = TableCell::number(t.a[j]);
        t.concentration[j] = TableCell::number(static_cast<double>(series.C) * t.a[j]);
    }
    t.function = TableCell::number(t.fractions.D0);
    t.gained = TableCell::singleNumber(t.fractions.nH);
    // With corrections off, or given up at some step, the activity cell stays Empty rather than
    // becoming a dash.
    if (f != nullptr && t.fractions.tooLargeAtStep == 0) {
        // The product in double precision, its logarithm in single.
        const double activity = t.H * static_cast<double>((*f)[1]);
        t.activityPH = TableCell::singleNumber(-singleLog10(activity));
    }
    return t;
}

DeltaTable deltaTable(const DeltaTableInput &in)
{
    DeltaTable t;
    t.nK = clampedCount(in.Kf.size());
    const auto n = static_cast<std::size_t>(t.nK);
    // L is rounded once, here, so the fractions, the ligand totals and the free ligand cell all
    // rest on the same single value.
    t.L = narrowToSingle(fromMinusLog(in.chosenBlank, in.chosen));
    t.fractions = deltaFractions(t.L, in.Kf.first(n), in.F0prime, in.chargeM, in.chargeL, in.f,
                                 std::span(t.d.data(), n + 1));
    const double F0 = t.fractions.F0;
    const double CM = in.totalMetal;

    // Exactly 1 passes. Both flags must be set before the cells are filled, because the branches
    // below read them.
    t.sideReactionBelowOne = !(std::isfinite(in.F0prime) && in.F0prime >= 1.0);
    t.noDeprotonatedLigand = !(std::isfinite(in.aN) && in.aN > 0.0f);
    t.ligandFractionIsOne = in.aN == 1.0f;

    // Only the cells become dashes; t.d and t.fractions keep what deltaFractions returned.
    if (t.sideReactionBelowOne) {
        for (std::size_t i = 0; i <= n; ++i) {
            t.fraction[i] = TableCell::undefined();
            t.concentration[i] = TableCell::undefined();
        }
        t.function = TableCell::undefined();
        t.gained = TableCell::undefined();
    } else {
        for (std::size_t i = 0; i <= n; ++i) {
            t.fraction[i] = TableCell::number(t.d[i]);
            t.concentration[i] = TableCell::number(CM * t.d[i]);
        }
        // With F0prime = 3 and F0 = 10 the share is 2/10 = 0.2, and CM = 0.01 puts 0.002 mol/L in
        // the row after the last complex. At exactly 1 that row stays Empty.
        if (in.F0prime > 1.0) {
            // The metal held by the buffer or other ligand.
            const double share = (in.F0prime - 1.0) / F0;
            t.fraction[n + 1] = TableCell::number(share);
            t.concentration[n + 1] = TableCell::number(CM * share);
        }
        t.function = TableCell::number(F0);
        t.gained = TableCell::singleNumber(t.fractions.nL);
    }

    if (t.noDeprotonatedLigand) {
        t.uncomplexedLigand = TableCell::undefined();
        t.totalLigand = TableCell::undefined();
    } else {
        // The flag tested above guarantees a divisor above 0. L = 0.001 and aN = 0.25 give 0.004
        // mol/L; with CM = 0.01 and nL = 2 the total becomes 0.004 + 0.02 = 0.024.
        const double uncomplexed = static_cast<double>(t.L) / static_cast<double>(in.aN);
        t.uncomplexedLigand = TableCell::number(uncomplexed);
        if (t.sideReactionBelowOne) {
            t.totalLigand = TableCell::undefined();
        } else {
            const float bound = in.totalMetal * t.fractions.nL; // single, as stored
            t.totalLigand = TableCell::number(uncomplexed + static_cast<double>(bound));
        }
    }
    // This depends on neither flag, so [L] is shown even when the other ligand cells are dashes,
    // unless L itself overflowed to infinity.
    t.freeLigand = TableCell::singleNumber(t.L);
    return t;
}

} // namespace zorva
