// Simulated cyclic voltammetry of two consecutive couples: diffusion, electrode kinetics and
// decay.

#include "voltammetry/core/cyclic_simulation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace zorva {

namespace {

constexpr double kFaraday = 96485.0; // C/mol
constexpr double kGasConstant = 8.31451; // J/(mol·K)
constexpr double kTemperature = 293.0; // K
constexpr double kAlpha = 0.5; // transfer coefficient of both couples

// alpha·n·F·|E - E°|/RT is held below this: one rate constant of a couple
// then exceeds the other by e^200 (1e87), the electrode sits at its limit
// either way and nothing visible changes, while exp stays far from overflow.
constexpr double kMaxExponent = 100.0;

// Resolution of the inner solver, in the dimensionless terms that keep the
// simulation invariant under the exact scalings (grid ∝ sqrt(D·T), steps ∝ T):
// the potential may move at most kSubStepVolts/n per sub-step, a decay may
// take off at most kc·dt = kSubStepDecay per sub-step (up to
// kMaxSubStepsInAll sub-steps in the run), the first grid interval
// is kFirstSpacing·sqrt(D·dt) and each interval kExpansion times the one
// before it.
constexpr double kSubStepVolts = 0.004;
constexpr double kSubStepDecay = 0.5;
constexpr int kMaxSubStepsInAll = 51200; // bounds the work of extreme n or kc
constexpr double kFirstSpacing = 0.5;
constexpr double kExpansion = 1.15;
constexpr int kMinIntervals = 8;
constexpr int kMaxIntervals = 400;

// double to float; a value beyond the float range becomes ±inf (and is then
// caught as a non-finite result) instead of an undefined conversion.
float toFloat(double x)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (x > kMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (x < -kMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(x);
}

// x rounded to 5 decimals, as the waveform stores its times and potentials.
float round5(double x)
{
    return toFloat(std::round(x * 100000.0) / 100000.0);
}

float finiteOrZero(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}

// One concentration array on the inner grid with its implicit operator
// factorised for a sweep from the bulk end: c(j) = P(j) + Q(j)·c(j - 1) for
// j = 1..N - 1, c(N) the bulk value, and at the electrode
// c(0) = alpha + beta·S, S what the electrode adds (mol/L·cm/s).
struct ArrayState
{
    std::vector<double> now, before; // c at the last two sub-steps
    std::vector<double> P;
    double bulk = 0.0;
    double alpha = 0.0;
};

struct Factors
{
    std::vector<double> invPivot; // 1/pivot of rows 0..N-1
    std::vector<double> Q; // rows 1..N-1
};

struct Workspace
{
    std::vector<double> x; // inner grid, 0 at the electrode, N at the bulk
    std::vector<double> w; // control-volume width of each node
    std::vector<double> a; // D/h(j-1)
    std::vector<double> e; // D/h(j)
    std::array<ArrayState, 4> arrays;
    // Per array: [0] the first (backward Euler) sub-step, [1] the rest
    // (second-order backward differences).
    std::array<std::array<Factors, 2>, 4> factors;
    std::vector<int> sampleIndex; // output point j lies in [x(idx), x(idx + 1)]
    std::vector<double> sampleWeight;
};

void factorise(const Workspace &ws, int N, double sigma, double k, Factors &f)
{
    f.invPivot.assign(static_cast<std::size_t>(N), 0.0);
    f.Q.assign(static_cast<std::size_t>(N), 0.0);
    double Qnext = 0.0; // Q of row N (the bulk value is fixed)
    for (int j = N - 1; j >= 0; --j) {
        const auto u = static_cast<std::size_t>(j);
        const double diag = (j > 0 ? ws.a[u] : 0.0) + ws.e[u] + ws.w[u] * (sigma + k);
        const double pivot = diag - ws.e[u] * Qnext;
        f.invPivot[u] = 1.0 / pivot;
        if (j > 0) {
            f.Q[u] = ws.a[u] * f.invPivot[u];
        }
        Qnext = f.Q[u];
    }
}

// One sub-step of every solved array, in two halves around the electrode
// solve. The arrays' sweeps are independent chains, run side by side.
struct Sweeper
{
    const Workspace &ws;
    int N;
    std::array<const Factors *, 4> f {};
    std::array<ArrayState *, 4> s {};
    int count = 0;

    // From the bulk to the electrode: leaves P and alpha of each array.
    // `first`: backward Euler from one level; otherwise second-order
    // backward differences from two.
    void down(double invStep, bool first)
    {
        std::array<double, 4> Pnext {};
        for (int q = 0; q < count; ++q) {
            Pnext[static_cast<std::size_t>(q)] = s[static_cast<std::size_t>(q)]->bulk;
        }
        for (int j = N - 1; j >= 0; --j) {
            const auto u = static_cast<std::size_t>(j);
            const double wr = ws.w[u] * invStep;
            const double e = ws.e[u];
            for (int q = 0; q < count; ++q) {
                const auto v = static_cast<std::size_t>(q);
                ArrayState &a = *s[v];
                const double history = first ? a.now[u] : 2.0 * a.now[u] - 0.5 * a.before[u];
                const double P = (wr * history + e * Pnext[v]) * f[v]->invPivot[u];
                a.P[u] = P;
                Pnext[v] = P;
            }
        }
        for (int q = 0; q < count; ++q) {
            s[static_cast<std::size_t>(q)]->alpha = Pnext[static_cast<std::size_t>(q)];
        }
    }

    // From the electrode, whose sources S are now known, to the bulk: the new
    // values go into `before`, which then becomes `now`.
    void up(const std::array<double, 4> &S)
    {
        std::array<double, 4> c {};
        for (int q = 0; q < count; ++q) {
            const auto v = static_cast<std::size_t>(q);
            c[v] = s[v]->P[0] + f[v]->invPivot[0] * S[v];
            s[v]->before[0] = c[v];
        }
        for (int j = 1; j < N; ++j) {
            const auto u = static_cast<std::size_t>(j);
            for (int q = 0; q < count; ++q) {
                const auto v = static_cast<std::size_t>(q);
                c[v] = s[v]->P[u] + f[v]->Q[u] * c[v];
                s[v]->before[u] = c[v];
            }
        }
        for (int q = 0; q < count; ++q) {
            std::swap(s[static_cast<std::size_t>(q)]->now, s[static_cast<std::size_t>(q)]->before);
        }
    }
};

struct Couple
{
    bool on = false;
    double E0 = 0.0, n = 0.0, ke = 0.0;
};

// Oxidation and reduction rate constants (cm/s) at the potential E:
// ke·exp((1 - alpha)·theta) and ke·exp(-alpha·theta), one exp serving both
// since alpha is 0.5.
std::pair<double, double> rates(const Couple &c, double E)
{
    static_assert(kAlpha == 0.5);
    const double theta = (E - c.E0) * c.n * kFaraday / (kGasConstant * kTemperature);
    const double x = std::clamp(kAlpha * theta, -kMaxExponent, kMaxExponent);
    const double up = std::exp(x);
    return {c.ke * up, c.ke / up};
}

void fillUnsimulated(const CyclicParameters &p, const std::array<float, 4> &start, CyclicRun &out)
{
    std::fill(out.t.begin(), out.t.end(), 0.0f);
    std::fill(out.E.begin(), out.E.end(), finiteOrZero(p.E0));
    std::fill(out.i.begin(), out.i.end(), 0.0f);
    const std::size_t Nx = static_cast<std::size_t>(out.Nx);
    for (std::size_t m = 0; m < out.profileCount(); ++m) {
        for (std::size_t a = 0; a < 4; ++a) {
            std::fill_n(out.profiles.begin() + static_cast<std::ptrdiff_t>((m * 4 + a) * Nx), Nx,
                        finiteOrZero(start[a]));
        }
    }
    out.simulated = false;
}

} // namespace

int cyclicSteps(int ires)
{
    return 200 * (std::clamp(ires, 0, 4) + 1);
}

void simulateCyclic(const CyclicParameters &p, int ires, CyclicRun &out)
{
    const int Nt = cyclicSteps(ires);
    const int Nx = Nt / 10;
    out.Nt = Nt;
    out.Nx = Nx;
    out.C = finiteOrZero(p.C);
    out.t.resize(static_cast<std::size_t>(Nt) + 1);
    out.E.resize(static_cast<std::size_t>(Nt) + 1);
    out.i.resize(static_cast<std::size_t>(Nt) + 1);
    out.profiles.resize(out.profileCount() * 4 * static_cast<std::size_t>(Nx));

    // Couples, the one with the higher E° first; a tie keeps the typed order.
    Couple c1 {p.couple1On, p.E1, p.n1, p.ke1};
    Couple c2 {p.couple2On, p.E2, p.n2, p.ke2};
    float E1 = p.E1, n1 = p.n1, kc1 = p.kc1;
    float E2 = p.E2, n2 = p.n2, kc2 = p.kc2;
    if (E2 > E1) {
        std::swap(c1, c2);
        std::swap(E1, E2);
        std::swap(n1, n2);
        std::swap(kc1, kc2);
    }
    out.E1 = finiteOrZero(E1);
    out.E2 = finiteOrZero(E2);
    out.n1 = finiteOrZero(n1);
    out.n2 = finiteOrZero(n2);

    // Time and space grid of the output.
    const float span = p.upper - p.lower;
    const float T = p.v > 0.0f ? toFloat(2.0 * static_cast<double>(span) / p.v) : 1.0f;
    out.T = finiteOrZero(T);
    out.direction = p.falling ? -1 : 1;
    out.dt = finiteOrZero(toFloat(static_cast<double>(out.T) / Nt));
    const float DT = p.D * out.T;
    out.dx = DT > 0.0f ? finiteOrZero(toFloat(6.0 * std::sqrt(static_cast<double>(DT)) / (Nx - 1)))
                       : 0.0f;
    out.lambda = out.dx > 0.0f
        ? finiteOrZero(toFloat(static_cast<double>(p.D * out.dt) / out.dx / out.dx))
        : 0.0f;

    // Initial state: which species fills the bulk, how the electrode fluxes
    // enter each array, and which arrays decay.
    const float E0 = p.E0;
    if (E0 >= E1 && E0 >= E2) {
        out.state = 0;
    } else if (E0 <= E1 && E0 >= E2) {
        out.state = p.falling ? 1 : 2;
    } else {
        out.state = 3;
    }
    std::array<float, 4> start {};
    switch (out.state) {
    case 0:
        out.b = {1, 0, -1, 1, 0, -1, -1, 1};
        out.kdec = {0.0f, kc1, kc1, kc2};
        start = {p.C, 0.0f, 0.0f, 0.0f};
        break;
    case 1:
        out.b = {1, 0, 0, 1, 0, -1, -1, 1};
        out.kdec = {kc1, 0.0f, 0.0f, kc2};
        start = {0.0f, p.C, p.C, 0.0f};
        break;
    case 2:
        out.b = {1, 0, -1, 1, 0, -1, -1, 0};
        out.kdec = {kc1, 0.0f, 0.0f, kc2};
        start = {0.0f, p.C, p.C, 0.0f};
        break;
    default:
        out.b = {1, 0, -1, 1, 0, -1, -1, 1};
        out.kdec = {kc1, kc2, kc2, 0.0f};
        start = {0.0f, 0.0f, 0.0f, p.C};
        break;
    }

    out.t[0] = 0.0f;
    out.E[0] = finiteOrZero(E0);
    out.i[0] = 0.0f;
    const bool inRange = !(E0 > p.upper + 0.0001f) && !(E0 < p.lower - 0.0001f);
    const float numbers[] = {p.E1,  p.n1,  p.E2,  p.n2, p.C,  p.A,     p.D,    p.ke1,
                             p.kc1, p.ke2, p.kc2, p.v,  p.E0, p.upper, p.lower};
    const bool finiteInput = std::all_of(std::begin(numbers), std::end(numbers),
                                         [](float x) { return std::isfinite(x); });
    if (!finiteInput || !inRange || !(p.upper > p.lower) || !(p.D > 0.0f) || !(out.T > 0.0f)
        || !std::isfinite(static_cast<double>(p.D) * out.T) || !std::isfinite(span)) {
        fillUnsimulated(p, start, out);
        return;
    }

    // Waveform: each time and potential rounded to 5 decimals after its
    // increment; the sweep turns at the first step that starts at or beyond a
    // turning potential.
    {
        const double stepE = 2.0 * static_cast<double>(span) / Nt;
        int direction = out.direction;
        for (int k = 1; k <= Nt; ++k) {
            const auto u = static_cast<std::size_t>(k);
            out.t[u] = round5(static_cast<double>(out.t[u - 1] + out.dt));
            if (out.E[u - 1] >= p.upper) {
                direction = -1;
            } else if (out.E[u - 1] <= p.lower) {
                direction = 1;
            }
            out.E[u] = round5(static_cast<double>(out.E[u - 1]) + direction * stepE);
        }
    }

    // Inner resolution: sub-steps per output step and the expanding grid.
    const double D = p.D;
    const double Ttotal = out.T;
    const double dtOut = Ttotal / Nt;
    double nMax = 1.0;
    if (c1.on) {
        nMax = std::max(nMax, std::fabs(c1.n));
    }
    if (c2.on) {
        nMax = std::max(nMax, std::fabs(c2.n));
    }
    const double kcMax = std::max(
        {std::fabs(static_cast<double>(out.kdec[0])), std::fabs(static_cast<double>(out.kdec[1])),
         std::fabs(static_cast<double>(out.kdec[2])), std::fabs(static_cast<double>(out.kdec[3]))});
    const double wantSteps
        = std::max({1.0, std::fabs(static_cast<double>(span)) * 2.0 / Nt * nMax / kSubStepVolts,
                    kcMax * dtOut / kSubStepDecay});
    const int mMax = kMaxSubStepsInAll / Nt;
    const int m = wantSteps < mMax ? static_cast<int>(std::ceil(wantSteps)) : mMax;
    const double h = dtOut / m;

    thread_local Workspace ws;
    const double bulkEdge = 6.0 * std::sqrt(D * Ttotal);
    // Intervals needed for first·(g^N - 1)/(g - 1) to reach the bulk edge,
    // first being kFirstSpacing·sqrt(D·h): bulkEdge/first = 6·sqrt(Nt·m)/kFirstSpacing.
    const double reach = 6.0 * std::sqrt(static_cast<double>(Nt) * m) / kFirstSpacing;
    const int N = std::clamp(
        static_cast<int>(std::ceil(std::log1p(reach * (kExpansion - 1.0)) / std::log(kExpansion))),
        kMinIntervals, kMaxIntervals);
    const auto Nu = static_cast<std::size_t>(N);
    ws.x.resize(Nu + 1);
    {
        const double gN = std::pow(kExpansion, N) - 1.0;
        double g = 1.0;
        for (std::size_t j = 0; j <= Nu; ++j) {
            ws.x[j] = bulkEdge * (g - 1.0) / gN;
            g *= kExpansion;
        }
        ws.x[Nu] = bulkEdge;
    }
    ws.w.resize(Nu);
    ws.a.resize(Nu);
    ws.e.resize(Nu);
    for (std::size_t j = 0; j < Nu; ++j) {
        const double right = ws.x[j + 1] - ws.x[j];
        const double left = j > 0 ? ws.x[j] - ws.x[j - 1] : 0.0;
        ws.w[j] = 0.5 * (left + right);
        ws.a[j] = j > 0 ? D / left : 0.0;
        ws.e[j] = D / right;
    }

    // c2 follows c1 exactly when both take the same electrode source, decay
    // and start (states 0 and 3): it is then solved once.
    const bool twin = out.b[2] == out.b[6] && out.b[3] == out.b[7] && out.kdec[1] == out.kdec[2]
        && start[1] == start[2];
    for (std::size_t a = 0; a < 4; ++a) {
        ArrayState &s = ws.arrays[a];
        s.bulk = start[a];
        s.now.assign(Nu, finiteOrZero(start[a]));
        s.before.assign(Nu, finiteOrZero(start[a]));
        s.P.assign(Nu, 0.0);
        if (a == 2 && twin) {
            continue;
        }
        factorise(ws, N, 1.0 / h, out.kdec[a], ws.factors[a][0]);
        factorise(ws, N, 1.5 / h, out.kdec[a], ws.factors[a][1]);
    }

    // Where the output points x = j·dx fall on the inner grid.
    ws.sampleIndex.resize(static_cast<std::size_t>(Nx));
    ws.sampleWeight.resize(static_cast<std::size_t>(Nx));
    for (int j = 0; j < Nx; ++j) {
        const double xj = static_cast<double>(j) * out.dx;
        const auto it = std::upper_bound(ws.x.begin(), ws.x.end(), xj);
        int idx = static_cast<int>(it - ws.x.begin()) - 1;
        idx = std::clamp(idx, 0, N - 1);
        const auto iu = static_cast<std::size_t>(idx);
        const double wgt = (xj - ws.x[iu]) / (ws.x[iu + 1] - ws.x[iu]);
        ws.sampleIndex[static_cast<std::size_t>(j)] = idx;
        ws.sampleWeight[static_cast<std::size_t>(j)] = std::clamp(wgt, 0.0, 1.0);
    }
    const auto storeProfiles = [&](int k) {
        const auto mIndex = static_cast<std::size_t>(k / kProfileStride);
        for (std::size_t a = 0; a < 4; ++a) {
            const ArrayState &s = ws.arrays[twin && a == 2 ? 1 : a];
            float *row = out.profiles.data() + (mIndex * 4 + a) * static_cast<std::size_t>(Nx);
            for (std::size_t j = 0; j < static_cast<std::size_t>(Nx); ++j) {
                const auto iu = static_cast<std::size_t>(ws.sampleIndex[j]);
                const double lo = s.now[iu];
                const double hi = iu + 1 < Nu ? s.now[iu + 1] : s.bulk;
                row[j] = toFloat(lo + ws.sampleWeight[j] * (hi - lo));
            }
        }
    };
    storeProfiles(0);

    // Time stepping: implicit diffusion and decay; at the electrode the two
    // fluxes J1 = kox1·R1 - kred1·O and J2 = kox2·R2 - kred2·R1 (surface
    // values, the boundary table giving each array's share) are solved
    // together as a 2×2 linear system.
    const std::array<int, 8> &b = out.b;
    std::array<std::size_t, 4> solved {}; // the arrays solved, c2 left out when twin
    Sweeper sweeper {ws, N};
    for (std::size_t a = 0; a < 4; ++a) {
        if (a == 2 && twin) {
            continue;
        }
        solved[static_cast<std::size_t>(sweeper.count)] = a;
        sweeper.s[static_cast<std::size_t>(sweeper.count)] = &ws.arrays[a];
        ++sweeper.count;
    }
    const double n1d = n1, n2d = n2, Fa = kFaraday * static_cast<double>(p.A);
    bool firstStep = true;
    double J1 = 0.0, J2 = 0.0;
    bool failed = false;
    for (int k = 1; k <= Nt && !failed; ++k) {
        const double Ebegin = out.E[static_cast<std::size_t>(k - 1)];
        const double Eend = out.E[static_cast<std::size_t>(k)];
        for (int sub = 1; sub <= m; ++sub) {
            const double E = sub == m ? Eend : Ebegin + (Eend - Ebegin) * sub / m;
            const auto scheme = static_cast<std::size_t>(firstStep ? 0 : 1);
            for (int q = 0; q < sweeper.count; ++q) {
                const auto v = static_cast<std::size_t>(q);
                sweeper.f[v] = &ws.factors[solved[v]][scheme];
            }
            sweeper.down(1.0 / h, firstStep);
            std::array<double, 4> beta {};
            for (std::size_t a = 0; a < 4; ++a) {
                beta[a] = ws.factors[a == 2 && twin ? 1 : a][scheme].invPivot[0];
            }
            if (twin) {
                ws.arrays[2].alpha = ws.arrays[1].alpha;
            }
            const double al0 = ws.arrays[0].alpha, al1 = ws.arrays[1].alpha;
            const double al2 = ws.arrays[2].alpha, al3 = ws.arrays[3].alpha;

            double a11 = 1.0, a12 = 0.0, r1 = 0.0, a21 = 0.0, a22 = 1.0, r2 = 0.0;
            if (c1.on) {
                const auto [kox, kred] = rates(c1, E);
                a11 = 1.0 - kox * beta[1] * b[6] + kred * beta[0] * b[0];
                a12 = -kox * beta[1] * b[7] + kred * beta[0] * b[1];
                r1 = kox * al1 - kred * al0;
            }
            if (c2.on) {
                const auto [kox, kred] = rates(c2, E);
                a21 = -kox * beta[3] * b[4] + kred * beta[2] * b[2];
                a22 = 1.0 - kox * beta[3] * b[5] + kred * beta[2] * b[3];
                r2 = kox * al3 - kred * al2;
            }
            const double det = a11 * a22 - a12 * a21;
            if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) {
                failed = true;
                break;
            }
            J1 = (r1 * a22 - a12 * r2) / det;
            J2 = (a11 * r2 - a21 * r1) / det;

            const double S0 = b[0] * J1 + b[1] * J2;
            const double S2 = b[2] * J1 + b[3] * J2;
            const double S3 = b[4] * J1 + b[5] * J2;
            const double S1 = b[6] * J1 + b[7] * J2;
            const std::array<double, 4> S {S0, S1, S2, S3};
            std::array<double, 4> Ssolved {};
            for (int q = 0; q < sweeper.count; ++q) {
                const auto v = static_cast<std::size_t>(q);
                Ssolved[v] = S[solved[v]];
            }
            sweeper.up(Ssolved);
            firstStep = false;
        }
        out.i[static_cast<std::size_t>(k)] = toFloat(-Fa * (n1d * J1 + n2d * J2));
        if (k % kProfileStride == 0) {
            storeProfiles(k);
        }
    }

    const auto finite = [](float x) { return std::isfinite(x); };
    if (failed || !std::all_of(out.i.begin(), out.i.end(), finite)
        || !std::all_of(out.profiles.begin(), out.profiles.end(), finite)) {
        fillUnsimulated(p, start, out);
        return;
    }
    out.simulated = true;
}

} // namespace zorva
