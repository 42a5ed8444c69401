#pragma once

// Simulated cyclic voltammetry of one element with three oxidation states
// linked by two consecutive couples:
//   couple 1: O + n1 e- = R1 (E°1, ke1, decay kc1 of what it makes)
//   couple 2: R1 + n2 e- = R2 (E°2, ke2, decay kc2)
// one diffusion coefficient D for every species, linear diffusion to a plane
// electrode, Butler-Volmer kinetics with alpha 0.5 at 293 K.
//
// Units: potentials V, concentrations mol/L, area cm², D cm²/s, ke cm/s,
// kc 1/s, scan rate V/s, time s, distance cm, current mA (a net reduction
// is a positive current).
//
// The output grid: Nt = 200·(ires + 1) time steps of T/Nt, the potential
// waveform E(k), the current i(k) at every step, and the four profiles
// c0 (O), c1 (R1 as couple 1's reduced partner), c2 (R1 as couple 2's
// oxidised partner), c3 (R2) at the Nx = Nt/10 points x = j·dx, j < Nx,
// dx = 6·sqrt(D·T)/(Nx - 1), every kProfileStride-th step. Arithmetic is
// double inside; the outputs are single precision.
//
// The diffusion is solved implicitly (second-order backward differences,
// started with one backward Euler step) on a grid that expands from the
// electrode to the bulk at 6·sqrt(D·T), with several sub-steps per output
// step where the potential step is coarse; the two couples' fluxes are found
// together at the electrode. The output grid above is sampled from it.

#include <array>
#include <cstddef>
#include <vector>

namespace zorva {

// One series as typed, its numbers already read from the field texts (an
// empty E°1 reads 12 V and an empty E°2 -12 V; every other empty text 0).
struct CyclicParameters
{
    float E1 = 12.0f; // E°1, V
    float n1 = 0.0f;
    float E2 = -12.0f; // E°2, V
    float n2 = 0.0f;
    bool couple1On = false; // the E° and n texts of couple 1 are both typed
    bool couple2On = false;
    float C = 0.0f; // bulk concentration of the initial species, mol/L
    float A = 0.0f; // electrode area, cm²
    float D = 0.0f; // diffusion coefficient, cm²/s
    float ke1 = 0.0f, kc1 = 0.0f, ke2 = 0.0f, kc2 = 0.0f;
    float v = 0.0f; // scan rate, V/s (T = 1 s when not above 0)
    float E0 = 0.0f; // initial potential, V
    float upper = 0.0f; // upper turning potential, V
    float lower = 0.0f; // lower turning potential, V
    bool falling = false; // initial scan direction
};

inline constexpr int kProfileStride = 10; // steps between stored profiles

// Time steps of a simulation at a resolution (0..4): 200, 400, ..., 1000.
int cyclicSteps(int ires);

struct CyclicRun
{
    // False when the series is not simulated: E(0) outside the turning
    // potentials, upper <= lower, D <= 0, or a non-finite result. Only t(0),
    // E(0) and the set-up values below are then meaningful; a view draws
    // nothing of the series.
    bool simulated = false;
    int state = 0; // initial state 0..3 (O, R1 falling, R1 otherwise, R2 in the bulk)
    int Nt = 0; // time steps
    int Nx = 0; // space points
    float T = 0.0f; // total time, s
    float dt = 0.0f; // time step, s
    float dx = 0.0f; // space step, cm
    float C = 0.0f; // bulk concentration, mol/L
    // Couples after ordering (couple 1 has the higher E°).
    float E1 = 0.0f, E2 = 0.0f, n1 = 0.0f, n2 = 0.0f;
    float lambda = 0.0f; // D·dt/dx² of the output grid
    int direction = 1; // initial scan direction: +1 rising, -1 falling
    // Boundary table of the initial state: the coefficients of J1 and J2 in
    // what the electrode adds to each profile, (b0, b1) for c0, (b2, b3) for
    // c2, (b4, b5) for c3, (b6, b7) for c1. J1 and J2 are the net oxidation
    // fluxes of couples 1 and 2 at the electrode, (mol/L)·(cm/s).
    std::array<int, 8> b {};
    std::array<float, 4> kdec {}; // first-order decay of c0..c3, 1/s
    std::vector<float> t; // 0..Nt, s
    std::vector<float> E; // 0..Nt, V
    std::vector<float> i; // 0..Nt, mA; i(0) = 0
    // Profiles of the steps 0, kProfileStride, ..., Nt: profile(m, a, j) is
    // array a (0..3 for c0..c3) at step m·kProfileStride and point j < Nx.
    std::vector<float> profiles;

    std::size_t profileCount() const { return Nt / kProfileStride + 1; }
    float profile(int m, int a, int j) const
    {
        return profiles[(static_cast<std::size_t>(m) * 4 + static_cast<std::size_t>(a)) *
                            static_cast<std::size_t>(Nx) +
                        static_cast<std::size_t>(j)];
    }
};

// Simulates one series at a resolution (0..4) into `out`, whose vectors are
// resized and refilled (no allocation once they have grown).
void simulateCyclic(const CyclicParameters &p, int ires, CyclicRun &out);

} // namespace zorva
