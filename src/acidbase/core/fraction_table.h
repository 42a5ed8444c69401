#pragma once

// The fraction table on plain values: the alpha fractions of an acid at a
// chosen pH and the delta fractions of a metal-ligand system at a chosen pL,
// with the concentration of every species and the totals below the table.
// The window turns each cell into a field text; a cell never holds an
// infinity or a NaN: a value that is not finite, or that rests on an input
// without meaning (a side-reaction function below 1, a deprotonated ligand
// fraction of 0), is Undefined and shown as a dash.
//
// Units: concentrations in mol/L; pH and pL are -log10 of [H+] and [L].

#include "acidbase/core/acid_series.h"
#include "plot/core/fractions.h"

#include <array>
#include <cstdint>
#include <span>

namespace zorva {

// Rows of the table: the species 0..6 and, in delta mode, the metal held by
// a buffer or other ligand in the row after the last complex.
inline constexpr int kTableRows = 8;

// One field of the table.
struct TableCell
{
    enum class Kind : std::uint8_t {
        Empty, // no text
        Number, // value, written at double or (single) at single precision
        Undefined, // no meaningful finite value: a dash
    };
    Kind kind = Kind::Empty;
    double value = 0.0;
    bool single = false;

    static TableCell number(double v);
    static TableCell singleNumber(float v);
    static TableCell undefined();
};

// ---- Alpha mode (Solve alpha) --------------------------------------------------

struct AlphaTable
{
    double H = 1.0; // the chosen [H+], mol/L: 10^-pH in double precision
    int nK = 0; // species rows 0..nK
    std::array<double, kMaxSteps + 1> a {}; // alpha fractions a(0..nK)
    AlphaResult fractions; // D0, nH and a charge beyond the coefficient table
    std::array<TableCell, kTableRows> fraction {};
    std::array<TableCell, kTableRows> concentration {}; // C a(j), in double
    TableCell function; // dissociation function D0
    TableCell gained; // protons lost nH (single)
    // pH of the hydrogen-ion activity, -log10(f(1) [H+]) (single); written
    // only with corrections on that stayed on (no charge beyond the table).
    TableCell activityPH;
};

// The alpha table of a series at the chosen pH as typed: blank means
// [H+] = 1 mol/L, otherwise [H+] = 10^-chosenPH. The series gives the total C,
// the constants, the charges and (with corrections on) the coefficients.
AlphaTable alphaTable(const AcidBaseSeries &series, bool chosenBlank, double chosenPH);

// ---- Delta mode (Solve delta) --------------------------------------------------

struct DeltaTableInput
{
    // The chosen pL as typed: blank means [L] = 1 mol/L; otherwise its value.
    bool chosenBlank = true;
    double chosen = 0.0;
    float totalMetal = 0.0f; // CM, mol/L
    std::span<const double> Kf; // stepwise Kf(1..nK), at most kMaxSteps used
    double F0prime = 1.0; // side-reaction function of the metal (1 = none)
    float aN = 1.0f; // fraction of the free ligand fully deprotonated
    std::int64_t chargeM = 0;
    std::int64_t chargeL = 0;
    const ActivityCoefficients *f = nullptr;
};

struct DeltaTable
{
    float L = 1.0f; // the chosen free ligand [L], mol/L (single)
    int nK = 0;
    std::array<double, kMaxSteps + 1> d {}; // delta fractions d(0..nK)
    DeltaResult fractions; // F0, nL and a charge beyond the coefficient table
    std::array<TableCell, kTableRows> fraction {};
    std::array<TableCell, kTableRows> concentration {}; // CM d(i), in double
    TableCell function; // formation function F0
    TableCell gained; // ligands gained nL (single)
    TableCell totalLigand; // L / aN + CM nL (CM nL in single, the sum in double)
    TableCell uncomplexedLigand; // L / aN, every protonation form of the free ligand
    TableCell freeLigand; // [L] (single)
    // F0prime below 1 or not finite: the fractions would add up to more than
    // 1, so the fraction and concentration columns, F0, nL and the total
    // ligand are Undefined.
    bool sideReactionBelowOne = false;
    // aN not above 0 (a blank field, a gap in the ligand's acid constants,
    // an underflow) or not finite: L / aN has no value, so the uncomplexed
    // and the total ligand are Undefined.
    bool noDeprotonatedLigand = false;
    // aN is exactly 1: the note "Fraction free ligand fully deprotonated was
    // chosen as 1." applies.
    bool ligandFractionIsOne = false;
};

DeltaTable deltaTable(const DeltaTableInput &in);

} // namespace zorva
