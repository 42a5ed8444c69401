#pragma once

// A metal-ligand series for the core tests: stepwise constants given as
// log10 Kf(1..nK), totals in mol/L, the free ligand's deprotonated fraction
// and the side-reaction function of the metal.

#include "metal/core/metal_series.h"

#include <cmath>
#include <cstddef>
#include <vector>

inline zorva::MetalLigandSeries metal(std::vector<double> logK, double CM, double CL,
                                      double aN = 1.0, double F0prime = 1.0)
{
    zorva::MetalLigandSeries s;
    for (std::size_t j = 0; j < logK.size(); ++j) {
        s.Kf[j] = std::pow(10.0, logK[j]);
        s.nK = static_cast<int>(j) + 1;
    }
    s.CM = static_cast<float>(CM);
    s.CL = static_cast<float>(CL);
    s.aN = static_cast<float>(aN);
    s.F0prime = F0prime;
    return s;
}
