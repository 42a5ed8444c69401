// The curves of the acid-base plots on plain values: fractions and log concentrations against pH,
// titration curves and buffer capacity.

#include "acidbase/core/acidbase_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

namespace zorva {

namespace {

constexpr float kHugeX = 1.0e30f;

// A frame coordinate this far outside 0..1 lies off any surface; a point
// farther out is drawn here, which does not change what is seen.
constexpr double kFarOut = 1.0e6;

bool chargeWithinTable(std::int64_t z)
{
    return z >= -kMaxCharge && z <= kMaxCharge;
}

float coefficient(const ActivityCoefficients &f, std::int64_t z)
{
    return f[static_cast<std::size_t>(z < 0 ? -z : z)];
}

// Conditional constant of step j (1-based) as the buffer capacity uses it.
double conditionalK(const AcidBaseSeries &s, int j)
{
    double K = static_cast<double>(s.Ka[toIndex(j - 1)]) / static_cast<double>(s.f[1]);
    if (s.corrected) {
        const std::int64_t after = s.chargeH - j;
        const std::int64_t before = after + 1;
        if (chargeWithinTable(after) && chargeWithinTable(before)) {
            K = K / static_cast<double>(coefficient(s.f, after))
                * static_cast<double>(coefficient(s.f, before));
        }
    }
    return K;
}

} // namespace

// ---- Grid -------------------------------------------------------------------------------

void fillAlphaGrid(const AcidBaseSeries &s, int n, float maxpH, AlphaGrid &out)
{
    const int last = gridLast(maxpH, n);
    const auto count = toIndex(last + 1);
    out.n = n;
    out.nK = std::clamp(s.nK, 0, kMaxSteps);
    out.pH.resize(count);
    out.h.resize(count);
    out.a.resize(count);
    out.nH.resize(count);
    const std::span<const float> K = s.constants();
    for (int m = 0; m <= last; ++m) {
        const float h = gridH(m, n);
        std::array<double, kMaxSpecies> &a = out.a[toIndex(m)];
        a.fill(0.0);
        const AlphaResult r = alphaFractions(h, K, s.chargeH, s.counter, s.coefficients(),
                                             std::span<double>(a.data(), K.size() + 1));
        out.pH[toIndex(m)] = static_cast<float>(m) / static_cast<float>(n);
        out.h[toIndex(m)] = h;
        out.nH[toIndex(m)] = r.nH;
    }
}

// ---- Distribution and log concentration --------------------------------------------------

void fractionCurve(const AlphaGrid &g, int j, Curve &out)
{
    out.clear();
    if (j < 0 || j > g.nK) {
        return;
    }
    for (int m = 0; m < g.size(); ++m) {
        out.push_back({g.pH[toIndex(m)], static_cast<float>(g.a[toIndex(m)][toIndex(j)])});
    }
}

void logConcentrationCurve(const AlphaGrid &g, int j, float C, float floor, Curve &out)
{
    out.clear();
    if (j < 0 || j > g.nK) {
        return;
    }
    XY prev {};
    bool prevInside = false;
    for (int m = 0; m < g.size(); ++m) {
        const double c = static_cast<double>(C) * g.a[toIndex(m)][toIndex(j)];
        const XY p {g.pH[toIndex(m)], singleLog10(c)};
        // NaN (a negative concentration) is never inside and never crosses.
        const bool inside = p.y >= floor;
        const bool crosses
            = m > 0 && inside != prevInside && !std::isnan(p.y) && !std::isnan(prev.y);
        if (inside) {
            if (crosses) {
                out.push_back(edgeCrossing(prev, p, floor)); // coming up through the edge
            }
            out.push_back(p);
        } else if (m > 0 && prevInside) {
            if (crosses) {
                out.push_back(edgeCrossing(prev, p, floor)); // leaving through the edge
            }
            out.push_back(kBreak);
        }
        prev = p;
        prevInside = inside;
    }
}

Segment hydrogenLine(float maxy)
{
    return {{0.0f, 0.0f}, {maxy, -maxy}};
}

std::optional<Segment> hydroxideLine(double Kw, float f1, float maxx, float maxy)
{
    if (!(Kw > 0.0)) {
        return std::nullopt;
    }
    const float pKw = singleLog10(static_cast<double>(f1) * static_cast<double>(f1) / Kw);
    if (!std::isfinite(pKw) || !(pKw - maxy > 0.0f) || !(pKw - maxy < maxx)) {
        return std::nullopt;
    }
    const XY start {pKw - maxy, -maxy};
    if (pKw > maxx) {
        return Segment {start, {maxx, maxx - pKw}};
    }
    return Segment {start, {pKw, 0.0f}};
}

double conditionalKw(const AcidBaseSeries &s)
{
    const double f1 = s.f[1];
    return s.Kw / f1 / f1;
}

// ---- Buffer capacity ----------------------------------------------------------------------

float bufferCapacity(const AcidBaseSeries &s, float h, float C)
{
    // Each term is C times K/(K + h) times h/(K + h), two factors within 0..1,
    // so no term exceeds |C|/4 and the sum in double precision stays finite
    // for any concentration a Single holds (C·K·h would overflow first).
    const double hh = h;
    double beta = conditionalKw(s) / hh + hh;
    for (int j = 1; j <= std::clamp(s.nK, 0, kMaxSteps); ++j) {
        const double K = conditionalK(s, j);
        if (K > 0.0 && std::isfinite(K)) {
            beta += static_cast<double>(C) * (K / (K + hh)) * (hh / (K + hh));
        }
    }
    return clampToSingle(beta);
}

float bufferHeight(float beta, float C1)
{
    if (!(C1 != 0.0f) || !std::isfinite(C1)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const double v = 1.0 - 2.0 * static_cast<double>(beta) / static_cast<double>(C1);
    if (std::isnan(v)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(std::clamp(v, -kFarOut, kFarOut));
}

void bufferCurve(const AcidBaseSeries &s, int n, float maxpH, float top, Curve &out)
{
    out.clear();
    const int last = gridLast(maxpH, n);
    XY prev = kBreak;
    bool prevInside = false;
    for (int m = 0; m <= last; ++m) {
        const float beta = bufferCapacity(s, gridH(m, n), s.C);
        const XY p {static_cast<float>(m) / static_cast<float>(n), beta};
        const bool inside = beta < top;
        // A segment that crosses the top of the scale is drawn up to it, so
        // the curve runs to the frame as the frame's clip would cut it.
        const bool crosses = m > 0 && inside != prevInside && !std::isnan(beta) && !isBreak(prev)
            && std::isfinite(prev.y) && std::isfinite(beta);
        if (crosses) {
            const float t = (top - prev.y) / (beta - prev.y);
            out.push_back({prev.x + (p.x - prev.x) * t, top});
        }
        out.push_back(inside ? p : kBreak);
        prev = std::isnan(beta) ? kBreak : p;
        prevInside = inside;
    }
}

// ---- Titrations ------------------------------------------------------------------------------

double titratedFraction(float nH, float h, double Kw, float C, float B, std::int64_t ab)
{
    const double hh = h;
    const double D = hh - Kw / hh;
    return (static_cast<double>(nH) - D / static_cast<double>(C))
        / (D / static_cast<double>(B) + static_cast<double>(ab));
}

double titrantVolume(double phi, float mL, float C, float B)
{
    return static_cast<double>(mL) * phi * static_cast<double>(C) / static_cast<double>(B);
}

bool titratable(const AcidBaseSeries &s, bool mLmode)
{
    const bool concentrations
        = s.C > 0.0f && s.B > 0.0f && std::isfinite(s.C) && std::isfinite(s.B);
    return concentrations && (!mLmode || (s.mL > 0.0f && std::isfinite(s.mL)));
}

float titrationExtent(const AcidBaseSeries &s, bool mLmode)
{
    float r = static_cast<float>(std::clamp(s.nK, 0, kMaxSteps) + 1);
    if (s.nK <= 0) {
        r += static_cast<float>(s.counter < 0 ? -s.counter : s.counter);
    }
    if (mLmode) {
        if (!titratable(s, mLmode)) {
            return 0.0f;
        }
        const float x = s.mL * s.C * r / s.B;
        return std::isfinite(x) ? x : 0.0f;
    }
    return r;
}

float stackedConcentration(int i)
{
    if (i == 2) {
        return 1.0f;
    }
    return static_cast<float>(std::pow(10.0, static_cast<double>(2 - i) * 0.5));
}

void titrationPoints(const AlphaGrid &g, const AcidBaseSeries &s, bool mLmode, Curve &out)
{
    out.clear();
    const double Kw = conditionalKw(s);
    for (int l = 0; l < g.size(); ++l) {
        const double phi = titratedFraction(g.nH[toIndex(l)], g.h[toIndex(l)], Kw, s.C, s.B, s.ab);
        double x = mLmode ? titrantVolume(phi, s.mL, s.C, s.B) : phi;
        if (std::isnan(x)) {
            out.push_back(kBreak);
            continue;
        }
        x = std::clamp(x, -static_cast<double>(kHugeX), static_cast<double>(kHugeX));
        out.push_back({static_cast<float>(x), g.pH[toIndex(l)]});
    }
}

float dilutedConcentration(const AcidBaseSeries &s, float x, bool mLmode)
{
    if (mLmode) {
        return s.C * (s.mL / (s.mL + x)); // the volume ratio first: C·mL may overflow
    }
    return s.C / (1.0f + x * s.C / s.B);
}

float titrationBufferCapacity(const AcidBaseSeries &s, float x, float pH, bool mLmode)
{
    const float h
        = pH == 0.0f ? 1.0f : static_cast<float>(std::pow(10.0, -static_cast<double>(pH)));
    return bufferCapacity(s, h, dilutedConcentration(s, x, mLmode));
}

namespace {

// A point of the titration inverted at a pH: the titrant x (fraction titrated
// or mL) and the sign of the denominator of the inverse, which changes at a
// pole (the pH of the titrant alone, where x runs off to infinity).
struct InvertedPoint
{
    double pH = 0.0;
    double x = 0.0;
    bool positive = true;
};

// The titration of one series inverted at any pH in double precision, with
// the alpha fractions at [H+] held as a Single as the grid holds it.
class TitrationInverse
{
public:
    TitrationInverse(const AcidBaseSeries &s, bool mLmode)
        : s_(s)
        , mLmode_(mLmode)
        , Kw_(conditionalKw(s))
        , K_(s.constants())
    { }

    InvertedPoint at(double pH) const
    {
        const double h = std::pow(10.0, -pH);
        std::array<double, kMaxSpecies> a {};
        const AlphaResult r
            = alphaFractions(static_cast<float>(h), K_, s_.chargeH, s_.counter, s_.coefficients(),
                             std::span<double>(a.data(), K_.size() + 1));
        const double D = h - Kw_ / h;
        const double C = s_.C;
        const double B = s_.B;
        const double den = D / B + static_cast<double>(s_.ab);
        const double phi = (static_cast<double>(r.nH) - D / C) / den;
        const double x = mLmode_ ? static_cast<double>(s_.mL) * phi * C / B : phi;
        return {pH, x, den > 0.0};
    }

    float beta(const InvertedPoint &p) const
    {
        const auto h = static_cast<float>(std::pow(10.0, -p.pH));
        return bufferCapacity(s_, h, dilutedConcentration(s_, static_cast<float>(p.x), mLmode_));
    }

private:
    const AcidBaseSeries &s_;
    bool mLmode_;
    double Kw_;
    std::span<const float> K_;
};

// The pH between a and b (on one side of any pole) where x reaches edge,
// which lies between their x values; the point is placed on the edge.
InvertedPoint edgePoint(const TitrationInverse &inv, InvertedPoint a, InvertedPoint b, double edge)
{
    const bool aBelow = a.x < edge;
    for (int i = 0; i < 60; ++i) {
        const InvertedPoint mid = inv.at(0.5 * (a.pH + b.pH));
        if ((mid.x < edge) == aBelow) {
            a = mid;
        } else {
            b = mid;
        }
    }
    InvertedPoint p = inv.at(0.5 * (a.pH + b.pH));
    p.x = edge;
    return p;
}

// The pole between a and b, whose denominators differ in sign: the two
// points closest to it on either side, a's side first.
std::pair<InvertedPoint, InvertedPoint> poleSides(const TitrationInverse &inv, InvertedPoint a,
                                                  InvertedPoint b)
{
    for (int i = 0; i < 60; ++i) {
        const InvertedPoint mid = inv.at(0.5 * (a.pH + b.pH));
        if (mid.positive == a.positive) {
            a = mid;
        } else {
            b = mid;
        }
    }
    return {a, b};
}

// Appends the stretch of the titration from a to b (on one side of any pole,
// x not necessarily inside the range) to the buffer curve: cut to
// 0 <= x <= maxx and divided into fine pieces. joined: out ends at a already.
// Returns whether out now ends at b.
bool appendBufferStretch(const TitrationInverse &inv, InvertedPoint a, InvertedPoint b, double maxx,
                         float top, bool joined, Curve &out)
{
    const bool finite = std::isfinite(a.x) && std::isfinite(b.x);
    if (!finite || (a.x < 0.0 && b.x < 0.0) || (a.x > maxx && b.x > maxx)) {
        return false;
    }
    const bool aInside = a.x >= 0.0 && a.x <= maxx;
    const bool bInside = b.x >= 0.0 && b.x <= maxx;
    const InvertedPoint start = aInside ? a : edgePoint(inv, a, b, a.x < 0.0 ? 0.0 : maxx);
    const InvertedPoint end = bInside ? b : edgePoint(inv, a, b, b.x < 0.0 ? 0.0 : maxx);
    const float b0 = inv.beta(start);
    const float b1 = inv.beta(end);
    if (!(joined && aInside)) {
        if (!out.empty() && !isBreak(out.back())) {
            out.push_back(kBreak);
        }
        out.push_back({static_cast<float>(start.x), b0});
    }
    // Pieces no wider than maxx/kPieces and no taller than top/kPieces; a
    // capacity above the top of the scale counts as the top.
    constexpr double kPieces = 400.0;
    constexpr double kMostPieces = 4000.0;
    double pieces = std::ceil(std::abs(end.x - start.x) / maxx * kPieces);
    if (top > 0.0f && std::isfinite(top)) {
        const double rise = std::abs(static_cast<double>(std::min(b1, top))
                                     - static_cast<double>(std::min(b0, top)));
        pieces = std::max(pieces, std::ceil(rise / static_cast<double>(top) * kPieces));
    }
    const int k = static_cast<int>(std::clamp(std::isnan(pieces) ? 1.0 : pieces, 1.0, kMostPieces));
    for (int i = 1; i < k; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(k);
        InvertedPoint p = inv.at(start.pH + (end.pH - start.pH) * t);
        // Rounding can put a point within a hair outside the range.
        p.x = std::clamp(p.x, 0.0, maxx);
        out.push_back({static_cast<float>(p.x), inv.beta(p)});
    }
    out.push_back({static_cast<float>(end.x), b1});
    return bInside;
}

} // namespace

void titrationBufferCurve(const AcidBaseSeries &s, bool mLmode, float maxx, float top, int n,
                          Curve &out)
{
    out.clear();
    if (titratedWithOwnKind(s) || !titratable(s, mLmode) || !(maxx > 0.0f) || !std::isfinite(maxx)
        || n <= 0) {
        return;
    }
    const TitrationInverse inv(s, mLmode);
    // [H+] from 1e37 to 1e-37 mol/L: a normal Single throughout.
    constexpr int kLastPH = 37;
    const double range = maxx;
    InvertedPoint prev = inv.at(-kLastPH);
    bool joined = false;
    for (int l = -kLastPH * n + 1; l <= kLastPH * n; ++l) {
        const InvertedPoint p = inv.at(static_cast<double>(l) / static_cast<double>(n));
        if (p.positive != prev.positive) {
            const auto [before, after] = poleSides(inv, prev, p);
            appendBufferStretch(inv, prev, before, range, top, joined, out);
            joined = appendBufferStretch(inv, after, p, range, top, false, out);
        } else {
            joined = appendBufferStretch(inv, prev, p, range, top, joined, out);
        }
        prev = p;
    }
}

namespace {

// sqrt(Kw') = sqrt(Kw)/f1, taken without forming Kw/f1² (which overflows for
// the largest Kw a Double holds); 0 when there is no usable Kw.
double rootKw(const AcidBaseSeries &s)
{
    if (!(s.Kw > 0.0) || !std::isfinite(s.Kw)) {
        return 0.0;
    }
    const double r = std::sqrt(s.Kw) / static_cast<double>(s.f[1]);
    return std::isfinite(r) && r > 0.0 ? r : 0.0;
}

} // namespace

bool titratedWithOwnKind(const AcidBaseSeries &s)
{
    if (s.nK > 0) {
        return false;
    }
    return (s.ab == 1 && s.counter >= 1) || (s.ab == -1 && s.counter < 0);
}

double volumeRatio(const AcidBaseSeries &s, double x, bool mLmode)
{
    if (mLmode) {
        return x / static_cast<double>(s.mL);
    }
    return x * static_cast<double>(s.C) / static_cast<double>(s.B);
}

double mixturePH(const AcidBaseSeries &s, double ratio)
{
    // Volume shares of analyte and titrant, each formed directly so that
    // neither is a difference of nearly equal numbers, and a huge (or
    // infinite) ratio leaves the titrant alone.
    const double analyte = 1.0 / (1.0 + ratio);
    const double titrant = ratio >= 1.0 ? 1.0 / (1.0 + 1.0 / ratio) : ratio / (1.0 + ratio);
    const double z = std::abs(static_cast<double>(s.counter));
    const double A = analyte * z * static_cast<double>(s.C) + titrant * static_cast<double>(s.B);
    // The excess ion (H+ of an acid, OH- of a base) e solves e - Kw'/e = A:
    // e = A/2 + sqrt((A/2)² + Kw'), the root taken with hypot so that neither
    // square overflows.
    const double k = rootKw(s);
    const double half = 0.5 * A;
    const double excess = half + std::hypot(half, k);
    if (s.ab == -1) {
        return -std::log10(excess);
    }
    // [H+] = Kw'/[OH-], as logarithms.
    return std::log10(excess) - 2.0 * std::log10(k);
}

void ownKindTitration(const AcidBaseSeries &s, float maxx, bool mLmode, int n, Curve &out)
{
    out.clear();
    if (!titratedWithOwnKind(s)) {
        return;
    }
    const double end = maxx;
    const double pH0 = mixturePH(s, 0.0);
    const double pH1 = mixturePH(s, volumeRatio(s, end, mLmode));
    if (!std::isfinite(pH0) || !std::isfinite(pH1)) {
        return;
    }
    out.push_back({0.0f, static_cast<float>(pH0)});
    // Grid points strictly between the ends, in the order the curve meets
    // them (from the analyte's pH toward the titrant's); each is placed at the
    // x whose mixture has that pH: r = (z·C - A)/(A - B) with A the excess
    // acid (or base) that the pH holds beside water.
    const double nn = n;
    const double low = std::min(pH0, pH1);
    const double high = std::max(pH0, pH1);
    // A grid pH within rounding of an end is that end.
    constexpr double kSame = 1e-6; // grid steps
    const int first
        = static_cast<int>(std::clamp(std::floor(low * nn + kSame) + 1.0, 0.0, 14.0 * nn));
    const int last
        = static_cast<int>(std::clamp(std::ceil(high * nn - kSame) - 1.0, -1.0, 14.0 * nn));
    const double k2 = rootKw(s) * rootKw(s);
    const double zC = std::abs(static_cast<double>(s.counter)) * static_cast<double>(s.C);
    const double B = s.B;
    const auto pointAt = [&](int l) {
        const double h = gridH(l, n);
        const double A = s.ab == -1 ? h - k2 / h : k2 / h - h;
        const double r = (zC - A) / (A - B);
        const double x = mLmode ? r * static_cast<double>(s.mL) : r * B / static_cast<double>(s.C);
        if (std::isfinite(x)) {
            out.push_back({static_cast<float>(std::clamp(x, 0.0, end)),
                           static_cast<float>(l) / static_cast<float>(n)});
        }
    };
    if (pH1 >= pH0) {
        for (int l = first; l <= last; ++l) {
            pointAt(l);
        }
    } else {
        for (int l = last; l >= first; --l) {
            pointAt(l);
        }
    }
    out.push_back({maxx, static_cast<float>(pH1)});
}

} // namespace zorva
