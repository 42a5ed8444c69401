#pragma once

// One acid series on plain values: the acid (or base) with its constants,
// charges and concentrations, as the plots, the hydrogen-ion solve and the
// fraction table of the acid-base family take it.
//
// Units: concentrations in mol/L, volumes in mL, Kw in (mol/L)^2.
// Precision: the storage types of the shared state (Single constants and
// concentrations, Double Kw); whatever computes with them widens the Singles
// to double first.

#include "plot/core/fractions.h"

#include <array>
#include <cstdint>
#include <span>

namespace zorva {

struct AcidBaseSeries
{
    std::array<float, kMaxSteps> Ka {}; // Ka(1..nK); a 0 constant has no value
    int nK = 0; // number of constants, 0..6
    float C = 0.0f; // analyte (the solute's total in a solve), mol/L
    float B = 0.0f; // titrant, mol/L
    float mL = 0.0f; // initial analyte volume, mL
    double Kw = 1e-14; // water autoionisation constant
    std::int64_t chargeH = 0; // charge of the fully protonated species
    std::int64_t counter = 0; // spectator ion charge
    std::int64_t ab = 1; // titrant: +1 strong base, -1 strong acid
    bool corrected = false; // Davies activity corrections on
    ActivityCoefficients f = unitCoefficients(); // coefficients by absolute charge

    // Ka(1..nK), nK cut to 0..6.
    std::span<const float> constants() const;
    // The coefficients with corrections on, nullptr with them off.
    const ActivityCoefficients *coefficients() const { return corrected ? &f : nullptr; }
};

// True when every charge the alpha fractions correct (zH - j + 1 and zH - j,
// j = 1..nK) lies within the coefficient table. With corrections on and a
// charge beyond it, the corrections of the series are switched off.
bool correctionsFit(const AcidBaseSeries &s);

} // namespace zorva
