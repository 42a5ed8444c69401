#include "voltammetry/core/cyclic_simulation.h"

#include <algorithm>
#include <cmath>

namespace zorva {

int cyclicSteps(int ires)
{
    return 200 * (std::clamp(ires, 0, 4) + 1);
}

// Placeholder until the diffusion solver lands: set-up, waveform and flat
// profiles, no current.
void simulateCyclic(const CyclicParameters &p, int ires, CyclicRun &out)
{
    const int Nt = cyclicSteps(ires);
    const int Nx = Nt / 10;
    out.Nt = Nt;
    out.Nx = Nx;
    out.C = p.C;
    out.E1 = p.E1;
    out.E2 = p.E2;
    out.n1 = p.n1;
    out.n2 = p.n2;
    out.T = p.v > 0.0f ? static_cast<float>(2.0 * static_cast<double>(p.upper - p.lower) / p.v)
                       : 1.0f;
    out.dt = static_cast<float>(static_cast<double>(out.T) / Nt);
    out.dx = static_cast<float>(6.0 * std::sqrt(std::max(0.0f, p.D * out.T)) / (Nx - 1));
    out.state = 0;
    out.t.assign(static_cast<std::size_t>(Nt) + 1, 0.0f);
    out.E.assign(static_cast<std::size_t>(Nt) + 1, p.E0);
    out.i.assign(static_cast<std::size_t>(Nt) + 1, 0.0f);
    out.profiles.assign(out.profileCount() * 4 * static_cast<std::size_t>(Nx), 0.0f);
    out.simulated = false;
}

} // namespace zorva
