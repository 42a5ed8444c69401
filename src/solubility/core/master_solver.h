#pragma once

// The free master ion [X] of a master-ion series from the charge balance
//
//   R(x) = zX·x + Σ z(j)·K*(j)·x^n(j),   x = [X] in mol/L,
//
// over the rows that are species, K*(j) the effective constant (constant
// species folded in). A row whose term is 0 (no species, charge 0, K* = 0)
// adds nothing, whatever x^n would be. Terms are formed in double precision
// through their logarithms, so that a large exponent does not overflow an
// intermediate power. No water, hydrogen or hydroxide term is added unless it
// is a row.
//
// Grid: pX = k/1000, k = 0..1000·maxx (0..14000 for pX 0..14); x at point k
// is 10^(-k/1000) as a Single, exactly 1 at k = 0.
//
// The best point is the smallest |R|, the lower pX on equal residuals. When
// zX and every z(j)·n(j)·K*(j) have one sign (or are 0), R is monotone in x:
// the sign of R is bisected over the grid index, and the neighbour with the
// smaller |R| taken. Otherwise every point is scanned; scanMaster() is the
// reference for both. The best point is an answer only when it lies strictly
// inside the range (0 < pX < maxx) and R is 0 there or changes sign between
// it and a neighbour; a smallest |R| with no root beside it (R of one sign
// over the whole range) is no answer.

#include "solubility/core/master_series.h"

#include <array>

namespace zorva {

// The terms of the charge balance of one series, prepared for evaluation at
// many points: term j is sign(j) · 10^(logMagnitude(j) + n(j)·log10 x).
struct MasterBalance
{
    struct Term
    {
        double sign = 0.0; // +1 or -1
        double logMagnitude = 0.0; // log10 |z·K*|
        double n = 0.0; // exponent of the master ion
    };
    double zX = 0.0;
    std::array<Term, kMaxMasterRows> terms {};
    int count = 0; // terms in use (rows with a non-zero term)
    bool monotone = false; // R is monotone in x (see above)
};

MasterBalance masterBalance(const MasterSeries &s);

// x at grid point k: 10^(-k/1000) as a Single, exactly 1 at k = 0.
float masterAt(int k);
// R at the concentration x (mol/L), in double precision.
double masterResidual(const MasterBalance &b, float x);
// Last grid point of the range 0..maxx (pX units): k <= 1000·maxx.
int masterLastStep(float maxx);

struct MasterAnswer
{
    bool found = false; // an answer: inside the range, a root of R beside it
    int step = 0; // grid index of the smallest |R|; pX = step / 1000
    double pX = 0.0;
    float x = 1.0f; // [X] at that point, mol/L
    double residual = 0.0; // R there
    int evaluations = 0; // residuals evaluated
};

// Bisection when the balance is monotone, else the scan; gives the same step
// and answer as scanMaster().
MasterAnswer solveMaster(const MasterSeries &s, float maxx = 14.0f);
// Every grid point in turn, the reference.
MasterAnswer scanMaster(const MasterSeries &s, float maxx = 14.0f);

} // namespace zorva
