#pragma once

// Redox titrations on plain values: a reductant set titrated with an oxidant
// set (or the other way round), drawn as the potential against the fraction
// titrated or the titrant volume in mL.
//
// The curve is computed inversely: the potential E runs over a grid, the
// fractions of both sets at E tell how many electrons each has exchanged, and
// the electron balance gives the titrant that brings the solution to E. Every
// point is a closed form.
//
// Reductant set: species 0..nK, lowest oxidation state (the form added) first;
// row k (1..nK) links species k-1 (reduced) to species k, so species k has
// given n_1 + ... + n_k electrons. A solid species 0 has no fraction: the
// dissolved fractions then start at species 1 and row 2.
// Oxidant set: species 0..nK2, lowest oxidation state first, the top one the
// form added; row k (1..nK2) links species k-1 to species k, so species k has
// taken n_{k+1} + ... + n_{nK2} electrons. The top couple (row nK2) reacts
// first.
//
// Units: potentials in volts, molarities in mol/L, volumes in mL.
// Output containers are cleared and refilled, so a plot can reuse them for
// every series of every paint without allocating once they have grown.

#include "plot/core/curves.h"
#include "plot/core/fractions.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zorva {

// Most couples of either set.
inline constexpr int kMaxTitrationCouples = 3;

struct RedoxTitrationSeries
{
    // Rows 1..3 of each set, lowest couple first.
    std::array<HalfReaction, kMaxTitrationCouples> reductant {};
    std::array<HalfReaction, kMaxTitrationCouples> oxidant {};
    int nK = 0; // reductant couples in use
    int nK2 = 0; // oxidant couples in use
    bool solid = false; // reductant species 0 is a solid
    bool oxidantInFlask = false; // else the reductant is in the flask
    float pH = 0.0f;
    float ref = 0.0f; // reference electrode, V: the plot shows E - ref
    float C = 0.0f; // reductant molarity
    float B = 0.0f; // oxidant molarity
    float mL = 0.0f; // initial volume of the flask
};

// Whether a series can be drawn: 1..3 couples in each set, every used row with
// a finite E°, H+ coefficient and a finite electron count other than 0, a
// finite pH and ref, and in mL mode (mLmode) B, C and mL above 0 with a finite
// equivalence volume. A series that cannot be drawn adds no range and no curve.
bool titratable(const RedoxTitrationSeries &s, bool mLmode);

// The x value of the first equivalence point e(s), the unit of the x axis: 1
// on the fraction axis; in mL mode the titrant volume that exchanges the
// electrons of the first step of the set in the flask,
// mL·n_1·C/(B·n_top) with the reductant in the flask, mL·n_top·B/(C·n_1) with
// the oxidant there (n_top: electrons of the top oxidant couple). 0 for a
// series that cannot be drawn.
double equivalenceVolume(const RedoxTitrationSeries &s, bool mLmode);

// The end of the x axis for one series: one first-step equivalent past the
// last equivalence point of the set in the flask, (1 + sumR)·e with the
// reductant in the flask, (1 + sumO)·e with the oxidant there, where sumR =
// sum of n_l/n_1 over the reductant rows and sumO = sum of n_l/n_top over the
// oxidant rows. 0 for a series that cannot be drawn.
float titrationExtent(const RedoxTitrationSeries &s, bool mLmode);

// The whole-volt range of E - ref over the series that can be drawn: it
// contains 0 and reaches ceiling(E° + 0.1 - ref) and floor(E° - 0.2 - ref)
// for every used row of both sets (E° held within +-100 V). With nothing to
// draw: -1.5..1.5.
struct TitrationPotentialRange
{
    float miny = 0.0f;
    float maxy = 0.0f;
};
TitrationPotentialRange titrationPotentialRange(std::span<const RedoxTitrationSeries> series,
                                                bool mLmode);

// Grid points per volt for the resolution preference 0..4 (cut to that
// range): 100·ires + 200.
int titrationGridDensity(std::int64_t ires);

// Fractions of both sets at potential E, laid out as the shared state's p:
// [0..3] the dissolved reductant species, lowest first; [4..4 + nK2] the
// oxidant species, lowest first. Unused places are 0. Each set adds up to 1.
using TitrationFractions = std::array<double, 8>;
void titrationFractions(const RedoxTitrationSeries &s, float E, TitrationFractions &p);

// Electron weights of the fractions (in units of the first step of each
// set): the electrons the reductant has given, sum over dissolved species k
// of (n_1 + ... + n_k)/n_1·p(k); the electrons the oxidant can still take,
// a = sum over k = 0..nK2-1 of (n_{k+1} + ... + n_top)/n_top·p(4 + k).
double reductantElectrons(const RedoxTitrationSeries &s, const TitrationFractions &p);
double oxidantElectrons(const RedoxTitrationSeries &s, const TitrationFractions &p);

// The x value at fractions p: e·r with the reductant in the flask, e/r with
// the oxidant there, r = reductantElectrons/oxidantElectrons; held within
// +-1e30 (an end far beyond any axis); NaN where r has no value (0/0).
float titrationX(const RedoxTitrationSeries &s, double e, const TitrationFractions &p);

// The points of one series on the potential grid of N points per volt: a
// break first (the pen has no start of its own), then point g at (x, E) with
// E = g/N volts for g from the whole part of (ref + miny)·N (toward zero)
// while g <= (ref + maxy)·N; p[i] holds the fractions of points[i] (the
// break's are 0); a point whose x has no value is a break. Empty for a series that cannot be drawn.
// The first grid point starts the curve: nothing is drawn before it.
struct RedoxTitrationPoints
{
    Curve points;
    std::vector<TitrationFractions> p;
};
void redoxTitrationPoints(const RedoxTitrationSeries &s, bool mLmode, float miny, float maxy, int N,
                          RedoxTitrationPoints &out);

} // namespace zorva
