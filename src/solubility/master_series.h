#pragma once

// The master-ion family's bridge between the shared state and its core: the
// one place that reads a master-ion series out of Module1 into core values
// (zorva::MasterSeries) and writes what the core computes back into Module1.
// The window WindowK, the table WindowFraction, the plot routine and the keep
// records go through it.

#include "shell/field_values.h"
#include "shell/shared_state.h"
#include "solubility/core/master_curves.h"
#include "solubility/core/master_series.h"
#include "solubility/core/master_solver.h"

#include <QString>

#include <array>
#include <optional>

namespace solubility {

// Whether row i of series s defines a species: its K text Ktext(3, i, s)
// holds more than blanks. A row without one is no species.
bool isSpeciesRow(const SharedState &m, Integer i, Integer s);

// Clears what a row that is no species would otherwise keep from earlier
// data: for every row i = 0..9 of series s whose K text is blank,
// Ks(0..3, i, s) = 0 and speciesname(i, s) empty. The texts are kept.
void clearBlankRows(SharedState &m, Integer s);

// Series s of the shared state as core values: rows 0..nK(s) with Ks(0..3),
// the species flag (isSpeciesRow) and the charge of the species name
// Ktext(2, i, s); the master ion's charge from masterion(s); C =
// constantspeciesvalue(s). Non-const only because formulacharge is a member
// routine of the shared state; nothing is written.
zorva::MasterSeries masterSeries(SharedState &m, Integer s);

// The conditional constants of every series 1..no, as each run of the
// window's processing forms them: Ks(1, j, i) from the typed K text
// Ktext(3, j, i) with the series' own log flag Kslog(i) (10^value or the
// value, held within the single range as toConstant holds it; a negative
// plain K counts as no species), then, when iDavies(i) = 1, corrected to
// K·f(|zX|)^n / f(|z|) with the coefficients of the series' own ionic
// strength; a row with both exponents 0 holds a concentration and keeps it
// as typed (zorva::holdsConcentration). Rows with a blank K text are cleared
// (clearBlankRows). A series whose master ion or a species carries a charge
// beyond the coefficient table has its corrections switched off
// (switchCorrectionsOff) and keeps its typed constants. Repeated runs give
// the same constants. Returns true when some typed constant had to be held
// within the single range or a negative plain constant was dropped (the
// window names it in its warning label).
bool formConditionalConstants(SharedState &m);

// The constant that K text `typed` gives with log flag `logFlag` (1 = log10 K):
// 10^value or the value, held within the single range; `limited` tells that
// it was held there. A negative plain constant gives nullopt (no species) and
// `limited`.
std::optional<Single> typedConstant(const QString &typed, Integer logFlag, bool &limited);

// Whether K text `typed` is refused: a comma that may group thousands, or a
// constant beyond the single range (typedConstant gives a value, limited).
// The series keeps the constant it held for such a row.
bool refusedConstant(const QString &typed, Integer logFlag);

// A K text as the records write it: why it is refused (refusedConstantText)
// when refusedConstant; else its typed digits with a point (TypedNumber::
// text, "-9,7" writes "-9.7"); a log K whose text no Single holds but whose
// constant is taken ("1e-50" gives K = 1) writes the logarithm of the
// constant taken ("0"), to seven significant digits, so it reads back to it.
QString recordedConstant(const QString &typed, Integer logFlag);

// Whether every series 1..no answers (seriesAnswers): no series holds only
// a refused form. The solve, the species table and the marker answer
// nothing otherwise, as the records state.
bool masterAnswers(const SharedState &m);

// The master-ion solve on the shown series no2, with the constants that
// formConditionalConstants left in Ks: maxx = 14, then the answer of
// zorva::solveMaster. Found: icursor 1, cursor_pos = Str of the found pX as
// a Single. Not found: icursor 2, cursor_pos " No answer found.". While a
// series does not answer (masterAnswers): icursor 0, cursor_pos empty, and
// no answer is returned.
zorva::MasterAnswer solveMasterIon(SharedState &m);

// The chosen pX of the species types, as typed: a text that is one number
// (TypedNumber::taken) gives it; anything else (empty, " No answer found.",
// "2abc", a refused comma, an infinite value) gives nullopt.
std::optional<double> chosenPX(const QString &typed);

// The marker of the species types from the chosen-pX field's text:
// cursor_pos = the text as typed; icursor 1 when it holds a pX (chosenPX),
// else 0 (no marker). A refused text (TypedNumber::taken) changes nothing
// and gives its refusal; Refusal::None when it was taken.
Refusal chooseMasterPosition(SharedState &m, const QString &typed);

// The species concentrations table of series s at the chosen pX text:
// rows 0..nK(s) the species, row nK(s) + 1 the free master ion, each as
// the default text of its concentration (Str of the double), and empty for
// rows that show nothing (no species, not a finite number, beyond the last
// row, no chosen pX, or a series that does not answer: masterAnswers).
std::array<QString, zorva::kMasterTableRows> masterTableTexts(SharedState &m, Integer s,
                                                              const QString &chosen);

// The master ion's formula without its charge: the text before its first
// "+", else before its first "-", else the whole formula ("Cl-" gives "Cl",
// "Ag+" "Ag", "H+" "H"), as cpos(formula + " ", "+- ", 1) finds it. The x
// title, the table's "Chosen p..." caption and the records share it.
QString masterStem(SharedState &m, const QString &formula);

} // namespace solubility
