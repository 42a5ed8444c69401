#pragma once

// The hydrogen-ion concentration of one solution that holds up to 20 acid
// series as solutes, from its charge balance, on the grid pH = j / 1000,
// j = 0..steps (0.001 pH resolution, pH 0 to 14 by default).
//
// For a trial [H+] = h (mol/L) the charge-balance residual is
//
//   r(h) = Kw / (f1^2 h) - h + sum over solutes of C * nH(h)
//
// with f1 the activity coefficient of a singly charged ion and nH the protons
// lost per formula unit of a solute, net of its spectator ion charge:
// nH = sum_i a_i (i - chargeH) - counter, where a_i is the fraction of the
// species that has lost i protons. Each factor Ka_i / h is divided by f1 and by
// f(|chargeH - i|) and multiplied by f(|chargeH - i + 1|) when the solute's
// Davies corrections are on. r is [OH-] - [H+] plus the net acid charge; it is
// zero at the solution's pH.
//
// The answer is the grid point with the smallest |r| (the lower pH on equal
// residuals). r strictly decreases with h whenever no total is negative, so
// the grid point is where r changes sign and a bisection over the grid finds
// it in a few dozen evaluations; scanHydrogen() evaluates every grid point and
// is kept as the reference. The answer is accepted only when the root lies
// inside the range (r at the first grid point at most a small tolerance, r at
// the last at least minus it) and the best point is not the last grid point.
//
// Standard library only; nothing is allocated while residuals are evaluated.

#include "acidbase/core/acid_series.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace zorva {

// The solution: its solutes, water constant and activity coefficients. Each
// series is a solute of total C; its constants, charges and corrections flag
// are used, while Kw and the coefficients are the solution's, given here (the
// series' own B, mL, ab, Kw and f play no part). The Single totals and
// constants are widened to double, and the balance is formed in double.
struct HydrogenProblem
{
    std::span<const AcidBaseSeries> solutes;
    double Kw = 1e-14; // water autoionisation constant (activity product)
    std::array<double, 11> f {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; // by |charge| 0..10
    int steps = 14000; // last grid index: pH 14.000
};

struct HydrogenAnswer
{
    bool found = false; // a root inside the range, not at the last grid point
    bool bracketed = false; // r(first) <= tolerance and r(last) >= -tolerance
    int step = 0; // grid index of the smallest |r|; pH = step / 1000
    double pH = 0.0; // step / 1000
    double H = 1.0; // [H+] = 10^-pH, mol/L
    int evaluations = 0; // residuals evaluated
};

// Charge balance of a problem, prepared once for many trial [H+].
class ChargeBalance
{
public:
    explicit ChargeBalance(const HydrogenProblem &problem);

    // r(h) at grid point j, h = 10^(-j/1000); magnitude, when given, receives
    // the largest magnitude of the terms summed (the scale of their rounding).
    double residual(int j, double *magnitude = nullptr) const;
    // r(h) at any h > 0, mol/L.
    double residualAt(double h) const;
    int steps() const { return steps_; }

private:
    struct Prepared
    {
        double total;
        int terms; // species 0..terms carry weight (up to the first missing constant)
        std::array<double, 7> logBeta; // ln of the cumulative corrected constants
        std::array<double, 7> lost; // i - chargeH
        double counter;
    };
    double evaluate(double logh, double *magnitude) const;

    std::vector<Prepared> solutes_;
    double water_; // Kw / f1^2
    int steps_;
};

// Bisection over the grid; gives the same step as scanHydrogen().
HydrogenAnswer solveHydrogen(const HydrogenProblem &problem);
// Every grid point in turn, the reference.
HydrogenAnswer scanHydrogen(const HydrogenProblem &problem);

} // namespace zorva
