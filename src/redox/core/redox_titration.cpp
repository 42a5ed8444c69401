// Redox titrations on plain values: the potential and every species' fraction along the titration.

#include "redox/core/redox_titration.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace zorva {

namespace {

// Potentials beyond this (volts) count as this for the range, so that an
// absurd entry cannot ask for a grid of millions of points.
constexpr double kLargestPotential = 100.0;
// x values are held within this: far beyond any axis, yet finite in a Single.
constexpr double kLargestX = 1e30;

double n(const HalfReaction &r)
{
    return static_cast<double>(r.n);
}

// Electrons of the top oxidant couple, the one that reacts first.
double topElectrons(const RedoxTitrationSeries &s)
{
    return n(s.oxidant[toIndex(s.nK2 - 1)]);
}

bool usableRow(const HalfReaction &r)
{
    return std::isfinite(r.E0) && std::isfinite(r.h) && std::isfinite(r.n) && r.n != 0.0f;
}

bool usableRows(const RedoxTitrationSeries &s)
{
    if (s.nK < 1 || s.nK > kMaxTitrationCouples || s.nK2 < 1 || s.nK2 > kMaxTitrationCouples) {
        return false;
    }
    const auto good = [](std::span<const HalfReaction> rows) {
        return std::all_of(rows.begin(), rows.end(), usableRow);
    };
    return good(std::span(s.reductant.data(), toIndex(s.nK)))
        && good(std::span(s.oxidant.data(), toIndex(s.nK2))) && std::isfinite(s.pH)
        && std::isfinite(s.ref);
}

// e(s) of a series whose rows are usable; not checked for its own value.
double firstEquivalence(const RedoxTitrationSeries &s, bool mLmode)
{
    if (!mLmode) {
        return 1.0;
    }
    const double n1 = n(s.reductant[0]);
    const double nTop = topElectrons(s);
    const double C = static_cast<double>(s.C);
    const double B = static_cast<double>(s.B);
    const double V = static_cast<double>(s.mL);
    return s.oxidantInFlask ? V * nTop * B / (C * n1) : V * n1 * C / (B * nTop);
}

// (1 + sumR)·e or (1 + sumO)·e of a series whose rows are usable.
double extent(const RedoxTitrationSeries &s, double e)
{
    double sum = 0.0;
    if (s.oxidantInFlask) {
        for (int l = 0; l < s.nK2; ++l) {
            sum += n(s.oxidant[toIndex(l)]) / topElectrons(s);
        }
    } else {
        for (int l = 0; l < s.nK; ++l) {
            sum += n(s.reductant[toIndex(l)]) / n(s.reductant[0]);
        }
    }
    return (1.0 + sum) * e;
}

} // namespace

bool titratable(const RedoxTitrationSeries &s, bool mLmode)
{
    if (!usableRows(s)) {
        return false;
    }
    if (mLmode && !(s.B > 0.0f && s.C > 0.0f && s.mL > 0.0f)) {
        return false;
    }
    const double e = firstEquivalence(s, mLmode);
    const double x = extent(s, e);
    return std::isfinite(e) && e > 0.0 && std::isfinite(x) && x > 0.0
        && x < static_cast<double>(std::numeric_limits<float>::max());
}

double equivalenceVolume(const RedoxTitrationSeries &s, bool mLmode)
{
    return titratable(s, mLmode) ? firstEquivalence(s, mLmode) : 0.0;
}

float titrationExtent(const RedoxTitrationSeries &s, bool mLmode)
{
    return titratable(s, mLmode) ? static_cast<float>(extent(s, firstEquivalence(s, mLmode)))
                                 : 0.0f;
}

TitrationPotentialRange titrationPotentialRange(std::span<const RedoxTitrationSeries> series,
                                                bool mLmode)
{
    double maxy = 0.0;
    double miny = 0.0;
    for (const RedoxTitrationSeries &s : series) {
        if (!titratable(s, mLmode)) {
            continue;
        }
        const double ref
            = std::clamp(static_cast<double>(s.ref), -kLargestPotential, kLargestPotential);
        const auto reach = [&](std::span<const HalfReaction> rows) {
            for (const HalfReaction &r : rows) {
                const double E0
                    = std::clamp(static_cast<double>(r.E0), -kLargestPotential, kLargestPotential);
                maxy = std::max(maxy, std::ceil(E0 + 0.1 - ref));
                miny = std::min(miny, std::floor(E0 - 0.2 - ref));
            }
        };
        reach(std::span(s.reductant.data(), toIndex(s.nK)));
        reach(std::span(s.oxidant.data(), toIndex(s.nK2)));
    }
    if (maxy == miny) {
        return {-1.5f, 1.5f};
    }
    return {static_cast<float>(miny), static_cast<float>(maxy)};
}

int titrationGridDensity(std::int64_t ires)
{
    return 100 * static_cast<int>(std::clamp<std::int64_t>(ires, 0, 4)) + 200;
}

void titrationFractions(const RedoxTitrationSeries &s, float E, TitrationFractions &p)
{
    p = {};
    const int nK = std::clamp(s.nK, 0, kMaxTitrationCouples);
    const int first = s.solid && nK >= 1 ? 1 : 0;
    const int reductantRows = nK - first;
    redoxFractions(E, s.pH, std::span(s.reductant.data() + first, toIndex(reductantRows)),
                   std::span(p.data(), toIndex(reductantRows + 1)));
    const int nK2 = std::clamp(s.nK2, 0, kMaxTitrationCouples);
    if (nK2 >= 1) {
        redoxFractions(E, s.pH, std::span(s.oxidant.data(), toIndex(nK2)),
                       std::span(p.data() + 4, toIndex(nK2 + 1)));
    }
}

double reductantElectrons(const RedoxTitrationSeries &s, const TitrationFractions &p)
{
    const int nK = std::clamp(s.nK, 0, kMaxTitrationCouples);
    const double n1 = n(s.reductant[0]);
    double given = 0.0;
    double sum = 0.0;
    for (int k = 1; k <= nK; ++k) {
        given += n(s.reductant[toIndex(k - 1)]);
        sum += given / n1 * p[toIndex(k)];
    }
    return sum;
}

double oxidantElectrons(const RedoxTitrationSeries &s, const TitrationFractions &p)
{
    const int nK2 = std::clamp(s.nK2, 0, kMaxTitrationCouples);
    if (nK2 < 1) {
        return 0.0;
    }
    const double nTop = topElectrons(s);
    double taken = 0.0;
    double sum = 0.0;
    // From the species just below the top down to the lowest: species k can
    // still take the electrons of every couple above it.
    for (int k = nK2 - 1; k >= 0; --k) {
        taken += n(s.oxidant[toIndex(k)]);
        sum += taken / nTop * p[toIndex(4 + k)];
    }
    return sum;
}

float titrationX(const RedoxTitrationSeries &s, double e, const TitrationFractions &p)
{
    const double r = reductantElectrons(s, p) / oxidantElectrons(s, p);
    const double x = s.oxidantInFlask ? e / r : e * r;
    if (std::isnan(x)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(std::clamp(x, -kLargestX, kLargestX));
}

namespace {

// Fractions of one chain of species along the potential grid. Every
// kReseed-th point (and the first) takes them from redoxFractions; in
// between each term is its value at the point before times its constant
// ratio per grid step, 10^(N_i·step/0.05916) with N_i the electrons of rows
// 1..i, and the terms are normalised again. The exponents are linear in E,
// so both agree to the rounding of the single-precision products of
// redoxFractions (some parts in 1e5 of a fraction at most); it saves all but
// one in kReseed of the exponentials. A chain whose ratio per step is beyond
// 1e±15 (absurd electron numbers) takes every point from redoxFractions, so
// no term can leave the range of a double between two seeds.
class ChainStepper
{
public:
    static constexpr int kReseed = 16;

    void start(std::span<const HalfReaction> rows, float pH, double step, std::span<double> p)
    {
        rows_ = rows;
        pH_ = pH;
        p_ = p;
        m_ = std::min(rows.size(), p.size() - 1);
        stepping_ = true;
        double electrons = 0.0;
        ratio_[0] = 1.0;
        for (std::size_t i = 1; i <= m_; ++i) {
            electrons += static_cast<double>(rows[i - 1].n);
            const double exponent = electrons * step / kNernstSlope;
            stepping_ = stepping_ && std::isfinite(exponent) && std::abs(exponent) <= 15.0;
            ratio_[i] = std::exp(exponent * kLn10);
        }
        left_ = 0;
    }

    // Fractions at grid point E, the next point after the one before.
    void at(float E)
    {
        if (!stepping_ || left_ == 0) {
            redoxFractions(E, pH_, rows_, p_);
            left_ = kReseed - 1;
            return;
        }
        --left_;
        double sum = 0.0;
        for (std::size_t i = 0; i <= m_; ++i) {
            p_[i] *= ratio_[i];
            sum += p_[i];
        }
        const double scale = 1.0 / sum; // one division, not one per species
        for (std::size_t i = 0; i <= m_; ++i) {
            p_[i] *= scale;
        }
    }

private:
    static constexpr double kLn10 = 2.302585092994045684;
    std::span<const HalfReaction> rows_;
    float pH_ = 0.0f;
    std::span<double> p_;
    std::size_t m_ = 0;
    bool stepping_ = false;
    std::array<double, kMaxTitrationCouples + 1> ratio_ {};
    int left_ = 0;
};

// The electron weights of titrationX worked out once per series, summed in
// the same order, so the x values are the same to the last bit.
class XWeights
{
public:
    explicit XWeights(const RedoxTitrationSeries &s)
        : nK_(std::clamp(s.nK, 0, kMaxTitrationCouples))
        , nK2_(std::clamp(s.nK2, 0, kMaxTitrationCouples))
        , oxidantInFlask_(s.oxidantInFlask)
    {
        const double n1 = n(s.reductant[0]);
        double given = 0.0;
        for (int k = 1; k <= nK_; ++k) {
            given += n(s.reductant[toIndex(k - 1)]);
            reductant_[toIndex(k)] = given / n1;
        }
        if (nK2_ >= 1) {
            const double nTop = topElectrons(s);
            double taken = 0.0;
            for (int k = nK2_ - 1; k >= 0; --k) {
                taken += n(s.oxidant[toIndex(k)]);
                oxidant_[toIndex(k)] = taken / nTop;
            }
        }
    }

    float x(double e, const TitrationFractions &p) const
    {
        double given = 0.0;
        for (int k = 1; k <= nK_; ++k) {
            given += reductant_[toIndex(k)] * p[toIndex(k)];
        }
        double taken = 0.0;
        for (int k = nK2_ - 1; k >= 0; --k) {
            taken += oxidant_[toIndex(k)] * p[toIndex(4 + k)];
        }
        const double r = given / taken;
        const double x = oxidantInFlask_ ? e / r : e * r;
        if (std::isnan(x)) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        return static_cast<float>(std::clamp(x, -kLargestX, kLargestX));
    }

private:
    int nK_;
    int nK2_;
    bool oxidantInFlask_;
    std::array<double, kMaxTitrationCouples + 1> reductant_ {};
    std::array<double, kMaxTitrationCouples> oxidant_ {};
};

} // namespace

void redoxTitrationPoints(const RedoxTitrationSeries &s, bool mLmode, float miny, float maxy, int N,
                          RedoxTitrationPoints &out)
{
    out.points.clear();
    out.p.clear();
    if (!titratable(s, mLmode) || N < 1) {
        return;
    }
    const double e = firstEquivalence(s, mLmode);
    const double perVolt = static_cast<double>(N);
    const double ref = static_cast<double>(s.ref);
    const double from = std::trunc((ref + static_cast<double>(miny)) * perVolt);
    const double to = (ref + static_cast<double>(maxy)) * perVolt;
    out.points.push_back(kBreak);
    out.p.push_back({});

    // The chains as titrationFractions lays them out.
    TitrationFractions p {};
    const int nK = std::clamp(s.nK, 0, kMaxTitrationCouples);
    const int first = s.solid && nK >= 1 ? 1 : 0;
    const int reductantRows = nK - first;
    const int nK2 = std::clamp(s.nK2, 0, kMaxTitrationCouples);
    ChainStepper reductant;
    reductant.start(std::span(s.reductant.data() + first, toIndex(reductantRows)), s.pH,
                    1.0 / perVolt, std::span(p.data(), toIndex(reductantRows + 1)));
    ChainStepper oxidant;
    oxidant.start(std::span(s.oxidant.data(), toIndex(nK2)), s.pH, 1.0 / perVolt,
                  std::span(p.data() + 4, toIndex(nK2 + 1)));
    const XWeights weights(s);
    // Counted in integers: with a reference of some 1e13 V and more, g + 1
    // would equal g and a loop on g would never end. The count is held to
    // the most a range of potentials held within kLargestPotential can ask.
    const double most = (2.0 * kLargestPotential + 2.0) * perVolt + 1.0;
    const auto count
        = static_cast<std::int64_t>(std::clamp(std::floor(to) - from + 1.0, 0.0, most));
    for (std::int64_t k = 0; k < count; ++k) {
        const double g = from + static_cast<double>(k);
        const auto E = static_cast<float>(g / perVolt);
        reductant.at(E);
        oxidant.at(E);
        const float x = weights.x(e, p);
        out.points.push_back(std::isnan(x) ? kBreak : XY {x, E});
        out.p.push_back(p);
    }
}

} // namespace zorva
