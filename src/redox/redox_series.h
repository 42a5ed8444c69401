#pragma once

// The redox family's bridge between the shared state and its core: the one
// place that reads a reduction set out of Module1 into core values
// (zorva::RedoxSeries). The plot routine, the species table in redox mode and
// the keep records go through it.

#include "redox/core/redox_curves.h"
#include "shell/field_values.h"
#include "shell/shared_state.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace redox {

// Series s of the shared state as core values: rows 1..6 from EE(0..2, j, s)
// (E°, electrons, H+ coefficient), nK(s) cut to 0..6, iMs(s) = 1 as a solid
// species 1, pH(s) and C(s).
zorva::RedoxSeries redoxSeries(const SharedState &m, Integer s);

// The whole-volt potential range of the plots over the series of the overlay
// set 1..no that answer (seriesAnswers; zorva::potentialRange).
zorva::PotentialRange potentialRange(const SharedState &m);

// Stores the numbers of couple row j of the reduction and redox titration
// windows from their fields' texts, in the order of the coefficient arrays:
// E\u00b0 (V), electrons, H+ and H2O coefficients. held(k) is the array's
// entry k of that row; a refused number leaves it as it was and is named in
// refused ("E\u00b02", "e- 2", "H+ 2", "H2O 2"), row j being the j-th row
// down the form.
void storeCoupleNumbers(const std::array<QString, 4> &texts, Integer j,
                        const std::function<Single &(int k)> &held, Refusals &refused);

// The chosen potential of the redox fractions as typed: a text that is one
// number a Single holds (TypedNumber) gives that number (volts); anything
// else (empty, a message another window left, "0.4 V", a refused form)
// gives nullopt.
std::optional<double> chosenPotential(const QString &typed);

// Whether every series of the overlay set 1..no answers (seriesAnswers): the
// redox fractions mark their chosen potential and the records write their
// result only then.
bool setAnswers(const SharedState &m);

// What a record writes for series s in place of its block when the series
// does not answer (seriesAnswers): "no result (<the warning of its refused
// fields>)"; empty when it answers.
QString seriesNoResult(const SharedState &m, Integer s);

// The rows of the species table of series s at the chosen potential text
// `chosen`: rows 0..nK(s), one per species of the set, "solid" for a solid
// species 1 and the fraction of each dissolved species of the dissolved
// total to seven significant digits (Str of the rounded double); empty for
// rows past nK(s), fractions that are not finite, and every row when
// `chosen` holds no number (chosenPotential) or series s does not answer
// (seriesAnswers: a refused form and none taken since it was cleared). The potential is taken as a
// Single, as the fraction routine takes it.
std::array<QString, zorva::kMaxRedoxSpecies> redoxTableTexts(const SharedState &m, Integer s,
                                                             const QString &chosen);

} // namespace redox
