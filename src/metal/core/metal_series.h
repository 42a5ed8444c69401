#pragma once

// One metal-ligand series on plain values: the metal with its stepwise
// formation constants, charges, concentrations and side reactions, as the
// free-ligand solve and the metal-ligand curves take it.
//
// Units: concentrations in mol/L, volumes in mL. Precision: the storage types
// of the shared state (Double constants, Single concentrations and fractions);
// whatever computes with the Singles widens them to double first.

#include "plot/core/fractions.h"

#include <array>
#include <cstdint>
#include <span>

namespace zorva {

struct MetalLigandSeries
{
    std::array<double, kMaxSteps> Kf {}; // stepwise Kf(1..nK); a 0 constant has no value
    int nK = 0; // number of constants, 0..6
    float CM = 0.0f; // total (or initial) metal, mol/L
    float CL = 0.0f; // total ligand (or ligand titrant), mol/L
    float mL = 0.0f; // initial volume, mL
    float aN = 1.0f; // fraction of the free ligand fully deprotonated (1 = none protonated)
    double F0prime = 1.0; // side-reaction function of the metal (1 = none)
    std::int64_t chargeM = 0;
    std::int64_t chargeL = 0;
    bool corrected = false; // Davies activity corrections on
    ActivityCoefficients f = unitCoefficients(); // coefficients by absolute charge

    // Kf(1..nK), nK cut to 0..6.
    std::span<const double> constants() const;
    // The coefficients with corrections on, nullptr with them off.
    const ActivityCoefficients *coefficients() const { return corrected ? &f : nullptr; }
};

// Upper end of the pL range shared by the free-ligand solve and the plots:
// 10, widened by every series with Kf1 > 0 to 5·N((log10 Kf1 + 4)/5), N the
// nearest whole number (halves away from zero). Held at 100 at most, so that
// an infinite or absurd constant keeps the range finite.
float ligandRange(std::span<const MetalLigandSeries> series);

} // namespace zorva
