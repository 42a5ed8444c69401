#pragma once

// Curves of the master-ion plots as point lists (plot/core/curves.h): the
// share of the master ion held by each species against pX, and the straight
// log concentration lines of the species, of the constant species and of the
// master ion itself.
//
// Species row k of a series: weight w (how many master ions the species
// holds), activity constant K, exponent x of the master ion X and exponent c
// of the constant species C (fixed concentration V, mol/L):
//   [S_k] = K·V^c·[X]^x,  [X] = 10^-pX,
// and its share of the master ion is w·[S_k] over the sum of w·[S] of the
// series. The terms are formed in log space in double precision, so that
// large exponents or constants neither overflow nor lose the dominant
// species.

#include "plot/core/curves.h"

#include <array>
#include <vector>

namespace zorva {

struct MasterRow
{
    double w = 0.0; // number of master ions in the species (distribution weight)
    double K = 0.0; // activity constant
    double x = 0.0; // exponent of the master ion
    double c = 0.0; // exponent of the constant species
};

// The species of one master-ion series as the plots see them.
struct MasterPlotSeries
{
    static constexpr int kRows = 10;
    std::array<MasterRow, kRows> rows {};
    int nK = -1; // last row in use (-1: none)
    double V = 0.0; // concentration of the constant species, mol/L
};

// Shares of the master ion of every row on the grid pX = m/n, m = 0..last
// (n points per pX unit, last = the last m within the range). A share that
// is not a number between 0 and 1 (a negative weight or constant, a series
// whose every term is zero) is NaN. The vectors are refilled, not reallocated
// once grown.
struct MasterFractionGrid
{
    int nK = -1;
    std::vector<float> pX;
    std::vector<std::array<double, MasterPlotSeries::kRows>> share;
    int size() const { return static_cast<int>(pX.size()); }
};
void fillMasterFractionGrid(const MasterPlotSeries &series, int n, float range,
                            MasterFractionGrid &grid);

// The distribution curve of row k: (pX, share) with a break where the share
// is NaN.
void masterFractionCurve(const MasterFractionGrid &grid, int k, Curve &out);

// log10 of K·V^c (V^c taken only when c is not 0); NaN when that is not a
// positive number.
double masterLogTerm(const MasterRow &row, double V);

// The Log C line of row k, log[S] = g - x·pX for pX 0..range, with each end
// that lies above log C = 0 moved along the line to log C = 0 and each end
// below log C = -depth moved to log C = -depth. False, and nothing drawn, when
// the row has no logarithm (K·V^c not positive) or its line lies wholly
// above the top or below the bottom (it collapses to one point outside the
// range).
bool masterLogLine(const MasterRow &row, double V, float range, float depth, Segment &out);

} // namespace zorva
