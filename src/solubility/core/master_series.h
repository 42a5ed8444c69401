#pragma once

// One master-ion series on plain values: a master ion X with its charge, an
// optional species C held at a constant concentration, and up to ten species
// rows, each defined by its mass-action expression
//
//   [S(i)] = K(i) · [X]^n(i) · [C]^m(i)
//
// with a weight w(i) (the "number in distribution") that counts only in the
// distribution curves. The master ion itself is not a row.
//
// Units: concentrations in mol/L. Precision: the storage types of the shared
// state (Single constants, exponents, weights and concentrations); whatever
// computes with them widens them to double first.

#include "plot/core/fractions.h"

#include <array>
#include <span>

namespace zorva {

// Most species rows of a master-ion series.
inline constexpr int kMaxMasterRows = 10;

struct MasterRow
{
    // The row defines a species: its constant was typed. A row without one
    // is no species: it adds nothing to the charge balance, draws nothing
    // and has no concentration.
    bool species = false;
    float weight = 0.0f; // number in distribution (distribution curves only)
    float K = 0.0f; // constant, plain (conditional when corrections are on)
    float n = 0.0f; // exponent of the master ion
    float m = 0.0f; // exponent of the constant species
    int charge = 0; // charge of the species
};

struct MasterSeries
{
    std::array<MasterRow, kMaxMasterRows> rows {};
    int nK = 0; // last row in use, 0..9
    int chargeX = 0; // charge of the master ion
    float C = 0.0f; // concentration of the constant species, mol/L (0 = none)

    // Rows 0..nK, nK cut to 0..9.
    std::span<const MasterRow> used() const;
};

// log10 of the row's effective constant K* = K · C^m (C^m only when m != 0),
// formed in log space so that no power overflows: -inf when the row is no
// species or K* is 0 (K = 0, or C = 0 with m > 0); NaN when K or C^m has no
// real logarithm (negative).
double logEffectiveConstant(const MasterRow &row, float C);

// Whether the row states a concentration rather than an equilibrium: it
// depends on neither the master ion nor the constant species (n = 0 and
// m = 0), as a counter ion or other spectator typed at its molarity does
// ("K+" with K = 0.01 and n = 0 for 0.01 mol/L K+).
bool holdsConcentration(const MasterRow &row);

// The row's constant as the series holds it with activity corrections on:
//   K · f(|zX|)^n / f(|z|),
// in double precision, stored as a Single (beyond the single range the
// largest Single of the same sign; see clampToSingle). A row that holds a
// concentration (holdsConcentration) keeps K as typed: it is a molarity, not
// an activity, so no coefficient applies. The charges must lie within the
// coefficient table (|z| <= 10): see chargesWithinTable.
float conditionalConstant(const MasterRow &row, int zX, const ActivityCoefficients &f);

// Whether the master ion and every species row of the series carry a charge
// the coefficient table holds (|z| <= 10).
bool chargesWithinTable(const MasterSeries &s);

} // namespace zorva
