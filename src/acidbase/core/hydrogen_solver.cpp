// The hydrogen-ion concentration of a solution of up to 20 acid series, from its charge balance.

#include "acidbase/core/hydrogen_solver.h"

#include "plot/core/grid_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zorva {

namespace {

// Relative size of the residual that still counts as zero when deciding
// whether the root lies inside the range: far above the rounding of a sum of
// a few dozen doubles, far below the change of r over one grid step (0.23 %).
constexpr double rootTolerance = 1e-9;

double logOfStep(int j)
{
    return -(static_cast<double>(j) / 1000.0) * std::numbers::ln10;
}

bool usableCoefficient(double f)
{
    return std::isfinite(f) && f > 0.0;
}

HydrogenAnswer finish(HydrogenAnswer a, int steps, double r0, double scale0, double rN,
                      double scaleN)
{
    a.bracketed = r0 <= rootTolerance * scale0 && rN >= -rootTolerance * scaleN;
    a.found = a.bracketed && a.step < steps;
    a.pH = static_cast<double>(a.step) / 1000.0;
    a.H = std::pow(10.0, -a.pH);
    return a;
}

} // namespace

ChargeBalance::ChargeBalance(const HydrogenProblem &problem)
    : steps_(std::max(problem.steps, 0))
{
    const std::array<double, 11> &f = problem.f;
    const bool waterCorrected = usableCoefficient(f[1]);
    const double f1 = waterCorrected ? f[1] : 1.0;
    water_ = (std::isfinite(problem.Kw) && problem.Kw > 0.0) ? problem.Kw / (f1 * f1) : 0.0;

    solutes_.reserve(problem.solutes.size());
    for (const AcidBaseSeries &s : problem.solutes) {
        const auto total = static_cast<double>(s.C);
        if (total == 0.0) {
            continue; // contributes nothing to the balance
        }
        Prepared p {};
        p.total = total;
        p.counter = static_cast<double>(s.counter);
        p.logBeta[0] = 0.0;
        p.lost[0] = -static_cast<double>(s.chargeH);
        bool corrected = s.corrected && correctionsFit(s);
        const int nK = std::clamp(s.nK, 0, 6);
        if (corrected) {
            for (int i = 1; i <= nK; ++i) {
                corrected = corrected && usableCoefficient(f[std::llabs(s.chargeH - i)])
                    && usableCoefficient(f[std::llabs(s.chargeH - i + 1)])
                    && usableCoefficient(f[1]);
            }
        }
        p.terms = 0;
        for (int i = 1; i <= nK; ++i) {
            const auto K = static_cast<double>(s.Ka[static_cast<std::size_t>(i - 1)]);
            if (!(K > 0.0) || !std::isfinite(K)) {
                break; // a missing constant ends the species that can form
            }
            double step = std::log(K);
            if (corrected) {
                step += std::log(f[std::llabs(s.chargeH - i + 1)]) - std::log(f[1])
                    - std::log(f[std::llabs(s.chargeH - i)]);
            }
            p.logBeta[i] = p.logBeta[i - 1] + step;
            p.lost[i] = static_cast<double>(i - s.chargeH);
            p.terms = i;
        }
        solutes_.push_back(p);
    }
}

double ChargeBalance::evaluate(double logh, double *magnitude) const
{
    const double h = std::exp(logh);
    const double water = water_ / h;
    double r = water - h;
    double largest = std::max(water, h);
    for (const Prepared &p : solutes_) {
        // Species weights exp(logBeta_i - i ln h), scaled by the largest so
        // that no constant and [H+] overflow or underflow together.
        double top = p.logBeta[0];
        for (int i = 1; i <= p.terms; ++i) {
            top = std::max(top, p.logBeta[i] - i * logh);
        }
        double sum = 0.0;
        double lost = 0.0;
        for (int i = 0; i <= p.terms; ++i) {
            const double w = std::exp(p.logBeta[i] - i * logh - top);
            sum += w;
            lost += w * p.lost[i];
        }
        const double term = p.total * (lost / sum - p.counter);
        r += term;
        largest = std::max(largest, std::abs(term));
    }
    if (magnitude != nullptr) {
        *magnitude = largest;
    }
    return r;
}

double ChargeBalance::residual(int j, double *magnitude) const
{
    return evaluate(logOfStep(j), magnitude);
}

double ChargeBalance::residualAt(double h) const
{
    return evaluate(std::log(h), nullptr);
}

HydrogenAnswer scanHydrogen(const HydrogenProblem &problem)
{
    const ChargeBalance balance(problem);
    const int N = balance.steps();
    HydrogenAnswer a;
    double scale0 = 0.0;
    const double r0 = balance.residual(0, &scale0);
    double best = std::abs(r0);
    double rN = r0;
    double scaleN = scale0;
    a.evaluations = 1;
    for (int j = 1; j <= N; ++j) {
        double m = 0.0;
        const double r = balance.residual(j, &m);
        ++a.evaluations;
        if (std::abs(r) < best) {
            best = std::abs(r);
            a.step = j;
        }
        if (j == N) {
            rN = r;
            scaleN = m;
        }
    }
    return finish(a, N, r0, scale0, rN, scaleN);
}

HydrogenAnswer solveHydrogen(const HydrogenProblem &problem)
{
    // A negative total turns its term around, so the residual need not be
    // monotonic: only the scan is sure to find the smallest |r| then.
    for (const AcidBaseSeries &s : problem.solutes) {
        if (s.C < 0.0f || !std::isfinite(s.C)) {
            return scanHydrogen(problem);
        }
    }
    const ChargeBalance balance(problem);
    const int N = balance.steps();
    HydrogenAnswer a;
    double scale0 = 0.0;
    double scaleN = 0.0;
    const double r0 = balance.residual(0, &scale0);
    const double rN = balance.residual(N, &scaleN);
    a.evaluations = 2;
    if (!std::isfinite(r0) || !std::isfinite(rN)) {
        return scanHydrogen(problem);
    }
    auto r = [&](int j) {
        ++a.evaluations;
        return balance.residual(j);
    };
    a.step = smallestResidualStep(r, N, r0, rN);
    return finish(a, N, r0, scale0, rN, scaleN);
}

} // namespace zorva
