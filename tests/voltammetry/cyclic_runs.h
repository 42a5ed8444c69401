#pragma once

// Voltammetry runs filled by hand for the tests of the views, the results
// list and the record: the grid, initial state and waveform of a series as
// the simulation sets them up, a current of a chosen shape and simple
// profiles, so that what is drawn or listed does not depend on the physics.
// Also the field texts of the electrochemical parameters window's example 1.

#include "shell/shared_state.h"
#include "voltammetry/core/cyclic_simulation.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace cyclic_test {

// The current of a hand-filled run: high * sin(2 pi k / Nt) on the first half
// of the steps and -low * sin(...) on the second, so that the largest
// current is `high` (step Nt/4) and the smallest `low` (step 3 Nt/4), both exact.
struct CurrentShape
{
    float high = 0.5f;
    float low = -0.5f;
};

inline CurrentShape &currentShape()
{
    static CurrentShape shape;
    return shape;
}

inline float round5(double x)
{
    return static_cast<float>(std::round(x * 100000.0) / 100000.0);
}

// Set-up and waveform of the simulation, the current of currentShape(), and
// profiles that run from the electrode value to the bulk value: the species
// of the bulk rises from 0, the others fall to 0, more steeply at later steps.
inline void handFilledRun(const zorva::CyclicParameters &p, int ires, zorva::CyclicRun &out)
{
    const int Nt = zorva::cyclicSteps(ires);
    const int Nx = Nt / 10;
    out.Nt = Nt;
    out.Nx = Nx;
    out.C = p.C;
    const bool swap = p.E2 > p.E1;
    out.E1 = swap ? p.E2 : p.E1;
    out.E2 = swap ? p.E1 : p.E2;
    out.n1 = swap ? p.n2 : p.n1;
    out.n2 = swap ? p.n1 : p.n2;
    const float span = p.upper - p.lower;
    out.T = p.v > 0.0f ? static_cast<float>(2.0 * static_cast<double>(span) / p.v) : 1.0f;
    out.dt = static_cast<float>(static_cast<double>(out.T) / Nt);
    out.dx = static_cast<float>(6.0 * std::sqrt(static_cast<double>(p.D * out.T)) / (Nx - 1));
    if (p.E0 >= out.E1) {
        out.state = 0;
    } else if (p.E0 >= out.E2) {
        out.state = p.falling ? 1 : 2;
    } else {
        out.state = 3;
    }
    const auto steps = static_cast<std::size_t>(Nt) + 1;
    out.t.assign(steps, 0.0f);
    out.E.assign(steps, p.E0);
    out.i.assign(steps, 0.0f);
    out.profiles.assign(out.profileCount() * 4 * static_cast<std::size_t>(Nx), 0.0f);
    out.simulated
        = span > 0.0f && p.D > 0.0f && !(p.E0 > p.upper + 0.0001f) && !(p.E0 < p.lower - 0.0001f);
    if (!out.simulated) {
        return;
    }
    double direction = p.falling ? -1.0 : 1.0;
    const CurrentShape shape = currentShape();
    for (std::size_t k = 1; k < steps; ++k) {
        out.t[k] = round5(out.t[k - 1] + out.dt);
        if (out.E[k - 1] >= p.upper) {
            direction = -1.0;
        } else if (out.E[k - 1] <= p.lower) {
            direction = 1.0;
        }
        out.E[k] = round5(out.E[k - 1] + direction * 2.0 * static_cast<double>(span) / Nt);
        const double s = std::sin(2.0 * std::numbers::pi * static_cast<double>(k) / Nt);
        out.i[k] = static_cast<float>(s >= 0.0 ? shape.high * s : -shape.low * s);
    }
    const auto inBulk = [&](int a) {
        const bool middle = out.state == 1 || out.state == 2;
        return (out.state == 0 && a == 0) || (middle && (a == 1 || a == 2))
            || (out.state == 3 && a == 3);
    };
    for (std::size_t m = 0; m < out.profileCount(); ++m) {
        for (int a = 0; a < 4; ++a) {
            const bool bulk = inBulk(a);
            for (int j = 0; j < Nx; ++j) {
                const double reach = m == 0 ? 0.0 : std::exp(-j / (1.0 + static_cast<double>(m)));
                double c = bulk ? 1.0 - reach : reach;
                if (j == Nx - 1) {
                    c = bulk ? 1.0 : 0.0; // the bulk boundary
                }
                out.profiles[(m * 4 + static_cast<std::size_t>(a)) * static_cast<std::size_t>(Nx)
                             + static_cast<std::size_t>(j)]
                    = static_cast<float>(c * p.C);
            }
        }
    }
}

// Texts of fields 0..16 of a series.
using SeriesTexts = std::array<const char *, 17>;

// Example 1 of the electrochemical parameters window: V+2/V+3 and V+3/VO+2,
// VO+2 in the bulk, falling from 0.7 V between 1 and -1 V at 0.1 V/s.
inline const SeriesTexts example1 {"V+2, V+3, VO+2 as bulk solution, falling",
                                   ".337",
                                   "1",
                                   "-.255",
                                   "1",
                                   "0.01",
                                   "0.0314",
                                   "0.00001",
                                   "1",
                                   "0",
                                   "1",
                                   "0",
                                   "0.1",
                                   "0.7",
                                   "1",
                                   "-1",
                                   "falling"};

// The worked example of the concentration profiles: example 1 swept between
// 0.7 and -1 V (T = 34 s), starting at the upper potential.
inline SeriesTexts workedExample()
{
    SeriesTexts t = example1;
    t[14] = "0.7";
    return t;
}

inline void storeSeries(Integer s, const SeriesTexts &texts)
{
    for (Integer k = 0; k <= 16; ++k) {
        Module1.cyclic(k, s) = QString::fromUtf8(texts[static_cast<std::size_t>(k)]);
    }
}

} // namespace cyclic_test
