#pragma once

// Curves of the acid-base plots as functions of plain values: species
// fractions and log concentrations against pH, the water lines, the buffer
// capacity, and titration curves computed inversely from pH (the charge
// balance gives the titrant that brings the solution to each pH of the grid).
//
// Grid: n points per pH unit (n = 4·ires + 4); point m stands for pH m/n and
// [H+] h = 10^(-m/n) in single precision, exactly 1 at m = 0.
//
// A curve is a list of points in plot units (x: pH, fraction titrated or mL;
// y: fraction, log10 of mol/L, pH or buffer capacity). Consecutive points are
// joined by straight segments; a break point (both coordinates NaN) lifts the
// pen. The output containers are cleared and refilled: once their capacity is
// reached no further allocation takes place, so a plot can reuse them for
// every series of every paint.
//
// Units: concentrations in mol/L, volumes in mL, Kw in (mol/L)^2.

#include "acidbase/core/acid_series.h"
#include "plot/core/curves.h"
#include "plot/core/fractions.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace zorva {

// ---- Grid ---------------------------------------------------------------------

// Alpha fractions of one series at every grid point 0..gridLast(maxpH, n).
struct AlphaGrid
{
    int n = 4;
    int nK = 0;
    std::vector<float> pH;
    std::vector<float> h;
    std::vector<std::array<double, kMaxSpecies>> a;
    std::vector<float> nH; // protons lost per formula, net of the spectator charge
    int size() const { return static_cast<int>(pH.size()); }
};
void fillAlphaGrid(const AcidBaseSeries &s, int n, float maxpH, AlphaGrid &out);

// ---- Distribution and log concentration ------------------------------------------

// Fraction of species j (j protons lost) against pH.
void fractionCurve(const AlphaGrid &g, int j, Curve &out);

// log10(C·alpha_j) against pH, cut where it falls below floor (log C = -maxy,
// the bottom edge): a stretch below the edge is replaced by the points where
// the curve crosses it and a break. A zero concentration (log = -inf) lies
// below every edge.
void logConcentrationCurve(const AlphaGrid &g, int j, float C, float floor, Curve &out);

// The H+ line log[H+] = -pH from (0, 0) to (maxy, -maxy).
Segment hydrogenLine(float maxy);

// The OH- line log[OH-] = pH - pKw with pKw = -log10(Kw / f1²), inside the
// frame pH 0..maxx, log C 0..-maxy: from the bottom edge up to the top edge
// or the right edge. None when Kw is not positive, pKw is not finite, the
// line lies wholly below the bottom right corner (pKw >= maxx + maxy), or pKw
// <= maxy (the line would start left of pH 0; left out on purpose).
std::optional<Segment> hydroxideLine(double Kw, float f1, float maxx, float maxy);

// Water constant in concentrations, Kw' = Kw/f1² (f1 from the series'
// coefficients: 1 with corrections off), as the alpha fractions and the
// hydrogen-ion solve use it.
double conditionalKw(const AcidBaseSeries &s);

// ---- Buffer capacity ---------------------------------------------------------------

// beta = Kw'/h + h + sum_j C·K'h/(K' + h)² with the conditional constants
// Kw' = Kw/f1² and K' = Ka(j)/f1 (times f(|zH - j + 1|)/f(|zH - j|) with
// corrections on); no factor ln 10 (the plots scale the curve to the first
// series' concentration). Summed in double precision and returned as a
// Single held within ±FLT_MAX, so that an absurd concentration (3.4e38 mol/L)
// gives a huge capacity rather than an infinite one.
float bufferCapacity(const AcidBaseSeries &s, float h, float C);

// Frame height v = 1 - 2·beta/C1 of a buffer capacity beta drawn with full
// scale C1/2 (C1: the first series' concentration in mol/L). NaN (nothing to
// draw) when C1 is 0 or not finite; otherwise held within ±1e6 frame
// heights, far off any surface, so that a finite capacity maps to a finite
// point.
float bufferHeight(float beta, float C1);

// Buffer capacity of the series' own concentration against pH on the grid,
// with a break wherever beta is not below top (the curve leaves the frame);
// a segment between a point below top and one above ends at beta = top,
// where the curve meets the top of the frame.
void bufferCurve(const AcidBaseSeries &s, int n, float maxpH, float top, Curve &out);

// ---- Titrations ----------------------------------------------------------------------

// Fraction titrated from the charge balance at [H+] = h:
// phi = (nH - D/C) / (D/B + ab), D = h - Kw/h. C and B are in mol/L; Kw is
// the water constant in concentrations (conditionalKw with corrections on).
double titratedFraction(float nH, float h, double Kw, float C, float B, std::int64_t ab);

// Titrant volume in mL for fraction titrated phi: mL·phi·C/B.
double titrantVolume(double phi, float mL, float C, float B);

// Whether a series can be titrated: C > 0 and B > 0, and in the mL mode an
// initial volume mL > 0 (otherwise the volume axis has no meaning).
bool titratable(const AcidBaseSeries &s, bool mLmode);

// The x extent a series asks for: r = nK + 1 (plus |counter| for a strong
// acid or base without constants) equivalents, also for a series that is not
// drawn; or mL·C·r/B in the mL mode, 0 there for a series that is not
// titratable (its volume would be infinite or meaningless).
float titrationExtent(const AcidBaseSeries &s, bool mLmode);

// Concentration of the i-th curve of the stacked titration (i = 1..15): 1 mol/L
// for curve 2, otherwise 10^((2 - i)·0.5) as a Single.
float stackedConcentration(int i);

// Titration points (x, pH) at every point of the alpha grid of the series: x
// is the fraction titrated, or the titrant volume in mL; water enters with
// conditionalKw, like the conditional constants of the grid. Non-finite or huge x
// (a vanishing denominator) is held at ±1e30 so that the clipping stays finite.
void titrationPoints(const AlphaGrid &g, const AcidBaseSeries &s, bool mLmode, Curve &out);

// Analyte concentration diluted by the titrant at x: C·mL/(mL + x) with x in
// mL, or C/(1 + x·C/B) with x the fraction titrated.
float dilutedConcentration(const AcidBaseSeries &s, float x, bool mLmode);

// Buffer capacity at a point (x, pH) of a titration, with the analyte diluted
// by the titrant at x; h = 10^-pH as a Single, exactly 1 at pH 0.
float titrationBufferCapacity(const AcidBaseSeries &s, float x, float pH, bool mLmode);

// Buffer capacity along a titration as (x, beta) points over the whole range
// 0 <= x <= maxx, also where the pH curve has left the pH 0..14 frame: the
// charge balance is inverted on a pH walk of n points per unit over pH -37..37
// (where [H+] is a normal Single). A step of the walk whose x passes 0 or maxx
// is cut there (the point found by bisection lies on the edge), one that
// straddles a pole of the inverse (where x runs off to infinity) is cut
// either side of it, and every step is divided evenly in pH into pieces of
// about maxx/400 in x and at most about top/400 in beta (beta counted up to
// top, the top of the scale), so the curve is drawn as finely as the frame
// shows it.
// A pen lift separates stretches. Empty for a series titrated with its own
// kind, one that is not titratable, and for a maxx that is not positive.
void titrationBufferCurve(const AcidBaseSeries &s, bool mLmode, float maxx, float top, int n,
                          Curve &out);

// A titration of a strong acid or base with its own kind: a strong base
// with a spectator cation titrated with a strong base (ab = +1, counter >= 1)
// or a strong acid with a spectator anion titrated with a strong acid
// (ab = -1, counter < 0), without constants. It has no equivalence point:
// the pH moves from the analyte's toward the titrant's as the two solutions
// mix, so its curve comes from the mixture (mixturePH) rather than from the
// charge balance inverted on the grid.
bool titratedWithOwnKind(const AcidBaseSeries &s);

// Volume ratio Vt/Va of titrant to analyte at x: x/mL with x in mL, x·C/B
// with x the fraction titrated.
double volumeRatio(const AcidBaseSeries &s, double x, bool mLmode);

// pH of Va of a series titrated with its own kind mixed with Vt of titrant,
// ratio = Vt/Va >= 0 (+inf: titrant alone). The strong acid (or base) is
// A = (Va·|counter|·C + Vt·B)/(Va + Vt) mol/L; with water's own ions,
// [H+] - Kw'/[H+] = A for an acid ([OH-] - Kw'/[OH-] = A and
// [H+] = Kw'/[OH-] for a base), Kw' = conditionalKw(s). Formed without
// leaving the double range for any concentration, charge and Kw a series
// can hold; +inf for a base whose Kw' is 0 (no [H+] at all).
double mixturePH(const AcidBaseSeries &s, double ratio);

// The curve of a titration with its own kind, 0 <= x <= maxx: the ends at
// x = 0 and x = maxx, and between them a point at every grid pH (n per pH
// unit, pH 0..14) that the curve passes. Empty for any other series, and for
// a base without a finite pH.
void ownKindTitration(const AcidBaseSeries &s, float maxx, bool mLmode, int n, Curve &out);

} // namespace zorva
