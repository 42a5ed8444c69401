#pragma once

// The free ligand [L] of a solution of total metal CM and total ligand CL, from
// the ligand mass balance, on the grid pL = j / 1000, j = 0..1000·maxx:
//
//   r(L) = CL - CM·nbar(L) - L / aN
//
// with nbar the mean number of ligands per metal (side reaction F0prime and
// activity corrections of the series included) and L/aN all free ligand,
// protonated or not. [L] at grid point j is 10^(-j/1000) as a Single, exactly
// 1 at j = 0; nbar and r are formed in double precision.
//
// The answer is the grid point with the smallest |r|, the lower pL on equal
// residuals. With positive constants, CM >= 0, aN > 0 and F0prime >= 0, r does
// not decrease along the grid (less free ligand, fewer ligands bound), so a
// bisection over the grid finds that point in a few dozen evaluations;
// scanLigand() evaluates every point and is kept as the reference, and the
// bisection falls back on it for any other input. The answer is accepted when
// it lies strictly inside the range: 0 < pL < maxx.

#include "metal/core/metal_series.h"

namespace zorva {

struct LigandAnswer
{
    bool found = false; // the best point lies strictly inside the range
    int step = 0; // grid index of the smallest |r|; pL = step / 1000
    double pL = 0.0;
    float L = 1.0f; // [L] at that point, mol/L
    int evaluations = 0; // residuals evaluated
};

// Mean number of ligands per metal at free ligand L (a Single, as the
// fraction functions take it), sum of j·delta(j), in double precision.
double meanLigandNumber(const MetalLigandSeries &s, float L);
// r at grid point j of the solve.
double ligandResidual(const MetalLigandSeries &s, int j);
// Free ligand at grid point j: 10^(-j/1000) as a Single, 1 at j = 0.
float ligandAt(int j);

// Bisection over the grid up to pL maxx; gives the same step as scanLigand().
LigandAnswer solveLigand(const MetalLigandSeries &s, float maxx);
// Every grid point in turn, the reference.
LigandAnswer scanLigand(const MetalLigandSeries &s, float maxx);

} // namespace zorva
