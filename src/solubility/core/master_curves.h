#pragma once

// Curves of the master-ion plots as point lists, and the rows of the species
// concentrations table, on plain values.
//
// Distribution: the share of row l in the weighted total,
//   w(l)·[S(l)] / Σ w(k)·[S(k)],  [S] = K*·[X]^n, [X] = 10^(-pX),
// against pX on the grid of n points per pX unit (n = 4·ires + 4), point g
// at pX g/n. The terms are formed through their logarithms, scaled by the
// largest, so that no species is lost to an overflow however large its
// exponent. A point where the share is undefined (no positive total) or
// lies outside 0..1 (a negative term) is a break: the pen lifts there.
//
// Log C: log10 [S] = log10 K* - n·pX, a straight line in (pX, log10 mol/L)
// from pX 0 to the end of the range, cut to the frame's log range
// -maxy..0 (an end above the top moves along the line to the top, one below
// the bottom to the bottom).
//
// Output containers are cleared and refilled, so a plot can reuse them.

#include "plot/core/curves.h"
#include "solubility/core/master_series.h"

#include <array>
#include <optional>
#include <vector>

namespace zorva {

// Distribution shares of every row of one series at every grid point
// 0..gridLast(maxpX, n).
struct MasterGrid
{
    int n = 4;
    int nK = 0;
    std::vector<float> pX;
    // share of row k, NaN where it is undefined (see above) or the row is no species
    std::vector<std::array<double, kMaxMasterRows>> share;
    int size() const { return static_cast<int>(pX.size()); }
};
void fillMasterGrid(const MasterSeries &s, int n, float maxpX, MasterGrid &out);

// Share of row l against pX; breaks where it is undefined. A row of weight 0
// runs along 0; a row that is no species has no curve (empty).
void masterShareCurve(const MasterGrid &g, int l, Curve &out);

// The Log C line of row j over pX 0..maxpX, cut to -maxy..0: two points, or
// empty when the row is no species, K* has no logarithm (0 or negative), or
// the line lies wholly above or below the frame.
void masterLogLine(const MasterSeries &s, int j, float maxpX, float maxy, Curve &out);

// The constant species' level log10 C across 0..maxpX: two points, or empty
// when C is not positive or the level lies outside -maxy..0.
void constantSpeciesLine(const MasterSeries &s, float maxpX, float maxy, Curve &out);

// The master ion's own line log10 [X] = -pX, cut to -maxy..0.
void masterIonLine(float maxpX, float maxy, Curve &out);

// ---- Species concentrations table -------------------------------------------------

// Rows of the table at a chosen pX: rows 0..nK the species in row order,
// row nK + 1 the free master ion 10^(-pX), at most 11 rows.
inline constexpr int kMasterTableRows = kMaxMasterRows + 1;
struct MasterTable
{
    // Concentration of each row in mol/L; nullopt where the row shows nothing:
    // beyond nK + 1, a row that is no species, and a value that is not a
    // finite number. A constant of 0 gives 0.
    std::array<std::optional<double>, kMasterTableRows> rows {};
    int count = 0; // rows in use: nK + 2
};

// [S(k)] = 10^(log10 K*(k) - n(k)·pX) in double precision.
std::optional<double> speciesConcentration(const MasterSeries &s, int k, double pX);
void masterTable(const MasterSeries &s, double pX, MasterTable &out);

} // namespace zorva
