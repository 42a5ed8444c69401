#pragma once

// The other ligand or pH buffer of a metal on plain values: the formation
// function of the metal with the other ligand or buffer base,
// F0 = F0prime + sum beta'(i) [L]^i (beta' corrected for activity when the
// coefficients are given), and the buffer's [H+] from the mass-action law of
// the buffer acid, [H+] = Ka [acid form] / [base form].
//
// Units: concentrations in mol/L. Precision: the storage types of the shared
// state (Single [L], Ka and coefficients; Double constants,
// acid concentration, F0 and [H+]); the pH is a Single as the program's
// log10 gives it.

#include "plot/core/fractions.h"

#include <cstdint>
#include <span>

namespace zorva {

struct BufferInputs
{
    // Buffer base form, or the other ligand, mol/L: the quotient takes it as
    // typed, the formation function as [L] narrowed to a Single.
    double base = 0.0;
    double acid = 0.0; // buffer acid form, mol/L (0 for an other ligand)
    float Ka = 0.0f; // acid constant of the buffer acid, plain (0 = none)
    std::span<const double> Kf; // stepwise Kf(1..nK), plain; a 0 constant has no value
    double F0prime = 1.0; // start of the formation function (1 = nothing else bound)
    std::int64_t chargeM = 0; // metal
    std::int64_t chargeL = 0; // buffer base or other ligand; the acid form has one more
    // Davies coefficients by absolute charge with corrections on, nullptr off.
    const ActivityCoefficients *f = nullptr;
};

struct BufferResult
{
    DeltaResult formation; // F0, and a complex or ion charge beyond the table
    // Ka acid / base, mol/L, in double precision; 0 when that quotient is not
    // a finite positive number (no acid, no base, no Ka).
    double H = 0.0;
    bool hasPH = false; // H > 0: pH below holds; else the pH counts as 14
    // -log10 of the hydrogen-ion concentration: H with the activity factors
    // f(|zL + 1|) / (f(|zL|) f(1)) of the acid form, the base form and H+.
    float pH = 14.0f;
    // Corrections on, but the acid or base form carries a charge beyond the
    // coefficient table: pH is that of H without the factors.
    bool ligandChargeTooLarge = false;
};

// The formation function and buffer pH of inputs; the fractions of the
// metal with the other ligand go into d[0..nK] (as deltaFractions).
BufferResult bufferFormation(const BufferInputs &in, std::span<double> d);

} // namespace zorva
