#pragma once

// Reduction sets on plain values and the curves of their plots as point
// lists: fractions and log concentrations against the potential, the Frost
// points, and the fractions at one chosen potential.
//
// A reduction set is one element in up to seven species, lowest oxidation
// state first, linked by up to six half reactions; row j (0-based here) reads
// species j+2 + n e- + h H+ = species j+1 with standard potential E° in volts.
// When species 1 is a solid it has no fraction: the dissolved fractions start
// at species 2 and row 2.
//
// Units: potentials in volts, concentrations in mol/L, log concentrations in
// log10(mol/L). The Nernst slope is 0.05916 V per decade.
//
// Output containers are cleared and refilled, so a plot can reuse them for
// every series of every paint without allocating once they have grown.

#include "plot/core/curves.h"
#include "plot/core/fractions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zorva {

// Most half reactions of a set, and most species (one more).
inline constexpr int kMaxHalfReactions = 6;
inline constexpr int kMaxRedoxSpecies = kMaxHalfReactions + 1;

struct RedoxSeries
{
    std::array<HalfReaction, kMaxHalfReactions> rows {}; // rows 1..6 of the set
    int nK = 0; // half reactions in use, 0..6
    bool solid = false; // species 1 is a solid
    float pH = 0.0f;
    float C = 0.0f; // total dissolved concentration, mol/L

    // Rows 1..nK.
    std::span<const HalfReaction> halfReactions() const;
    // The rows that link dissolved species: rows 2..nK with a solid, else 1..nK.
    std::span<const HalfReaction> dissolvedRows() const;
    // Dissolved species: nK + 1, one fewer with a solid (0 for a lone solid).
    int dissolvedCount() const;
};

// ---- Potential range and grid ---------------------------------------------------

struct PotentialRange
{
    float minx = 0.0f; // volts, a whole number
    float maxx = 0.0f;
};

// The whole-volt range of the potential plots: it contains 0 and reaches
// ceiling(E° + 0.5) and floor(E° - 0.5) for every row 1..nK of every series;
// a series without rows counts as E° = 0. A non-finite E° counts as 0 and an
// E° beyond +-100 V as +-100 V, so the range stays finite and bounded.
PotentialRange potentialRange(std::span<const RedoxSeries> series);

// Grid points per volt of the resolution preference 0..4 (cut to that range):
// 100·ires + 100.
int redoxGridDensity(std::int64_t ires);

// The potentials of a plot: point g = 0..count-1 at minx + g·step volts, with
// step 1/N (N from redoxGridDensity), coarsened only when a range that wide
// would need more than kMaxRedoxGridSteps steps; the last point is maxx.
inline constexpr int kMaxRedoxGridSteps = 20000;
struct PotentialGrid
{
    float minx = 0.0f;
    float maxx = 0.0f;
    double step = 0.01;
    int count = 1;
    float E(int g) const;
};
PotentialGrid potentialGrid(const PotentialRange &r, int N);

// ---- Fractions and log concentrations against E -----------------------------------

// One series at every point of a grid, lowest dissolved species first:
// either its dissolved fractions (as the shared fraction routine gives them)
// or their log10 and the solid's margin, for the Log C plots. The log
// fractions come from the Nernst exponents summed and normalised in log
// space, so a fraction too small for a double still has its logarithm.
enum class GridValues { Fractions, Logs };
struct RedoxGrid
{
    int species = 0; // dissolved species
    std::vector<float> E;
    std::vector<std::array<double, kMaxRedoxSpecies>> p; // Fractions only
    std::vector<std::array<double, kMaxRedoxSpecies>> logp; // Logs only
    // Logs only: log10(S/p(0)) - log10 C at each point (see
    // logDissolvedTotal): negative where the solid is present; NaN where the
    // solid sets no limit.
    std::vector<double> margin;
    int size() const { return static_cast<int>(E.size()); }
};
void fillRedoxGrid(const RedoxSeries &s, const PotentialGrid &grid, GridValues values,
                   RedoxGrid &out);

// Fraction of dissolved species k (0 = lowest dissolved) against E: points
// (E, p_k); a non-finite fraction is a break. Empty for k outside the species
// and for a grid of log values.
void fractionCurve(const RedoxGrid &g, int k, Curve &out);

// The dissolved total at potential E with the fractions p of that potential,
// as log10(mol/L): log10 C, or with a solid species 1 the smaller of log10 C
// and log10(S/p(0)), S = 10^(n1(E - E°1)/0.05916 + h1·pH) being the
// concentration of species 2 in equilibrium with the solid. No solid limit
// when n1 = 0 or C <= 0; -inf when C <= 0.
double logDissolvedTotal(const RedoxSeries &s, float E,
                         const std::array<double, kMaxRedoxSpecies> &p);

// Whether the solid is present at potential E: species 1 is a solid, C > 0,
// n1 != 0 and S/p(0) < C.
bool solidPresent(const RedoxSeries &s, float E, const std::array<double, kMaxRedoxSpecies> &p);

// Log C of dissolved species k against E: points (E, log10 of the dissolved
// total times p_k). Points below -maxy (the bottom edge) are left out and a
// segment with one end below ends where it crosses the edge, so the curve
// reaches the frame; a point that is no number or +inf is a break.
void logConcentrationCurve(const RedoxSeries &s, const RedoxGrid &g, int k, float maxy, Curve &out);

// The solid's line at log C = 0 wherever the solid is present (solidPresent),
// from grid point to grid point, ending where it stops being present at the
// crossing interpolated between the neighbouring points. Empty without a
// solid, with C <= 0 or n1 = 0.
void solidLine(const RedoxSeries &s, const RedoxGrid &g, Curve &out);

// Leaves out the points of a curve that add nothing visible: inside a run of
// points whose y stays within tolerance of the run's first y, only the run's
// ends are kept (the long flat stretches of fractions near 0 and 1, of a
// dominant species' Log C). Breaks are kept. No kept segment passes farther
// than twice the tolerance (in y) from a point left out.
void dropFlatRuns(const Curve &in, float tolerance, Curve &out);

// ---- Frost diagram -------------------------------------------------------------------

// The Frost points of one series: point 0 is species 1 at (0, 0); point m
// (1..nK) is species m + 1 at the oxidation state counted from species 1,
// n_1 + ... + n_m, and nE(m) = nE(m-1) + n_m·E°_m - 0.05916·h_m·pH volts.
struct FrostPoints
{
    std::array<XY, kMaxRedoxSpecies> points {};
    int count = 1;
};
void frostPoints(const RedoxSeries &s, FrostPoints &out);

// Axis range of the Frost diagram over every series: x from 0 to the largest
// oxidation state, y over every nE, each side widened to a whole number
// 0.4 beyond the extreme (floor(lowest - 0.4), ceiling(highest + 0.4)) when
// it is not 0; an empty y range becomes -1.5..1.5, an empty x range 0..4.
// Non-finite values count as 0 and values are held within +-1000.
struct FrostRange
{
    float minx = 0.0f, maxx = 0.0f, miny = 0.0f, maxy = 0.0f;
};
FrostRange frostRange(std::span<const RedoxSeries> series);

// ---- Fractions at one chosen potential --------------------------------------------

// The species table of a set at potential E: row 0..nK per species of the
// set; a solid species 1 shows as solid (no fraction), each dissolved species
// its fraction of the dissolved total. Rows past nK show nothing.
struct RedoxTable
{
    std::array<std::optional<double>, kMaxRedoxSpecies> fraction {};
    bool solidRow = false; // row 0 is the solid
    int count = 1; // rows in use: nK + 1
};
void redoxTable(const RedoxSeries &s, float E, RedoxTable &out);

} // namespace zorva
