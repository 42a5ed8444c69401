#pragma once

// The numbers an input window stores from its fields' texts (read with Val):
// one rule for every window, so a concentration, a charge or a constant typed
// out of range is held the same way in each family.

#include "shell/shared_state.h"

#include <QStringList>

// A field's number narrowed to single precision; values beyond its range give
// the largest single of the same sign instead of an infinity, NaN gives 0.
Single toSingle(double v);
// The number a field's text holds (Val), narrowed by toSingle.
Single singleOf(const QString &typed);

// The same for a field that a window names in its out-of-range warning:
// appends name to outOfRange when the number lies beyond the single range
// (held at the largest single) or is not 0 but rounds to 0.
Single singleOf(const QString &typed, const QString &name, QStringList &outOfRange);
// A number (already read, in double precision) checked the same way.
Single toSingle(double v, const QString &name, QStringList &outOfRange);

// The same for a value the series holds: when the number is refused, the
// series keeps `kept` (the value it held), so the plot keeps its last valid
// drawing and the record the value drawn; name is appended to outOfRange.
Single singleOf(const QString &typed, const QString &name, QStringList &outOfRange, Single kept);
Single toSingle(double v, const QString &name, QStringList &outOfRange, Single kept);

// Whether a number read from a field lies beyond what a Single holds: NaN,
// a magnitude above the largest single, or a value that is not 0 but rounds
// to 0. Such a number is refused: the window names it in its warning, the
// plot draws nothing computed from it and a record writes refusedText().
bool outOfSingleRange(double v);
// What a record writes in place of a refused number: "out of range", the
// words of the window's warning.
QString refusedText();
// A field's typed number as a record writes it: Str of its single value, or
// refusedText() when the number is out of range.
QString singleText(const QString &typed);

// A charge field: truncated toward zero, kept within a range an Integer holds
// (any charge beyond +-10 is refused for corrections anyway).
Integer toCharge(double v);

// A constant for a Single array. Out of single range: the nearest value that
// it can hold (largest or smallest positive single, sign kept), and `limited`.
// A typed 0 stays 0 (no value) when typedZeroMeansNone; otherwise a value
// that rounds to 0 is limited as well.
Single toConstant(double v, bool typedZeroMeansNone, bool &limited);

// The same for a Double array: an infinite value (10^v of a log text beyond
// the double range) is held at the largest double, a positive value that
// underflows to 0 at the smallest positive double, both `limited`.
Double toDoubleConstant(double v, bool typedZeroMeansNone, bool &limited);
