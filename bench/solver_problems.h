#pragma once

// The problems the solvers are timed on, shared by the benchmarks and the
// frame table: each is solved by the fast method and by the plain scan.

#include "acidbase/core/hydrogen_solver.h"
#include "metal/core/ligand_solver.h"
#include "plot/core/fractions.h"
#include "solubility/core/master_solver.h"

#include <cmath>
#include <vector>

namespace bench {

// Twenty series in one solution: mono- to hexaprotic acids and their salts,
// with corrections on (the worst case: every species weighted).
inline std::vector<zorva::AcidBaseSeries> twentySeries()
{
    std::vector<zorva::AcidBaseSeries> solutes(20);
    for (int k = 0; k < 20; ++k) {
        zorva::AcidBaseSeries &s = solutes[static_cast<std::size_t>(k)];
        s.C = 0.001f * static_cast<float>(k + 1);
        s.nK = 1 + k % 6;
        for (int j = 0; j < s.nK; ++j) {
            s.Ka[static_cast<std::size_t>(j)]
                = static_cast<float>(std::pow(10.0, -2.0 - 2.0 * j - 0.1 * k));
        }
        s.chargeH = k % 3 - 1;
        s.counter = (k % 4) - 2;
        s.corrected = true;
    }
    return solutes;
}

inline zorva::HydrogenProblem problemOf(const std::vector<zorva::AcidBaseSeries> &solutes)
{
    zorva::HydrogenProblem p;
    p.solutes = solutes;
    const double I = 0.1;
    for (int z = 0; z <= 10; ++z) {
        p.f[static_cast<std::size_t>(z)]
            = std::pow(10.0, -z * z * (0.51 * std::sqrt(I) / (1.0 + std::sqrt(I)) - 0.15 * I));
    }
    return p;
}

// Copper ammine with corrections on and a side reaction, over the widest
// range a strong first constant asks for: every evaluation weighs four
// complexes.
inline zorva::MetalLigandSeries copperAmmine()
{
    zorva::MetalLigandSeries s;
    const double logK[] {16.3, 3.34, 2.73, 1.97};
    for (int j = 0; j < 4; ++j) {
        s.Kf[static_cast<std::size_t>(j)] = std::pow(10.0, logK[j]);
    }
    s.nK = 4;
    s.CM = 0.01f;
    s.CL = 0.01f;
    s.aN = 0.5f;
    s.F0prime = 3.0;
    s.chargeM = 2;
    s.chargeL = 0;
    s.corrected = true;
    s.f = zorva::daviesCoefficients(0.1f);
    return s;
}

// The master ion window's example, AgCl(s) with 0.01 M K+: master ion Cl-,
// five silver species and the counter ion.
inline zorva::MasterSeries silverChloride()
{
    struct Row
    {
        int charge;
        double logK;
        float n;
    };
    const Row rows[] {{1, -9.7, -1.0f}, {0, -6.4, 0.0f},  {-1, -4.4, 1.0f},
                      {-2, -3.4, 2.0f}, {-3, -3.7, 3.0f}, {1, -2.0, 0.0f}};
    zorva::MasterSeries s;
    s.chargeX = -1;
    int i = 0;
    for (const Row &r : rows) {
        zorva::MasterRow &row = s.rows[static_cast<std::size_t>(i)];
        row.species = true;
        row.weight = 1.0f;
        row.charge = r.charge;
        row.K = static_cast<float>(std::pow(10.0, r.logK));
        row.n = r.n;
        s.nK = i++;
    }
    return s;
}

} // namespace bench
