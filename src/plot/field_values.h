#pragma once

// The numbers an input window stores from its fields' texts (read with Val):
// one rule for every window, so a concentration, a charge or a constant typed
// out of range is held the same way in each family.

#include "shell/shared_state.h"

#include <QStringList>

// The number a field's typed text holds, read by Val with a decimal comma
// taken as the decimal point where it cannot group thousands ("2,5", "0,05",
// "1,5e-3", "12,5"). A text whose comma may group thousands (digits, then one
// or more groups of a comma and exactly three digits, no digit after them:
// "1,000", "12,500", "1,000,000") holds no number: 0, and groupsThousands
// says so. Otherwise a comma ends the number as in Val ("12,345,6" reads 12).
double fieldValue(const QString &typed);
bool groupsThousands(const QString &typed);

// A field's number narrowed to single precision; values beyond its range give
// the largest single of the same sign instead of an infinity, NaN gives 0.
Single toSingle(double v);
// The number a field's text holds (Val), narrowed by toSingle.
Single singleOf(const QString &typed);

// The same for a field that a window names in its out-of-range warning:
// appends name to outOfRange when the number lies beyond the single range
// (held at the largest single) or is not 0 but rounds to 0, and names it as
// a comma that may group thousands (InputWindow::groupingCommaName) when
// groupsThousands, giving 0.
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
// Why a field's typed text is refused, in the words a record writes:
// refusedText() for a number out of the single range, "comma may group
// thousands" for a text that groupsThousands, empty when it is taken.
QString refusalOf(const QString &typed);
// A field's typed number as a record writes it: Str of its single value, or
// refusalOf(typed) when it is refused.
QString singleText(const QString &typed);
// A field's text as a record writes it: as typed, or refusalOf(typed) when it
// is refused.
QString typedText(const QString &typed);
// The text a field gives while it is taken, else `kept` (the last valid
// text): a refused chosen value leaves the last valid choice.
QString takenText(const QString &typed, const QString &kept);
// A field's caption as a warning names the field: its first letter in lower
// case ("Chosen pH" names "chosen pH").
QString captionName(const QString &caption);

// A charge field: truncated toward zero, kept within a range an Integer holds
// (any charge beyond +-10 is refused for corrections anyway).
Integer toCharge(double v);
// A charge field a window names: a text refused as a number (refusalOf) or a
// charge beyond +-1e15 is named, and the series keeps `kept`.
Integer chargeOf(const QString &typed, const QString &name, QStringList &outOfRange, Integer kept);
// Names a field that is not stored as a number here (a chosen pH, pL, pCl or
// E kept as its text) when its typed text is refused (refusalOf), as
// singleOf names one. Returns whether it was named.
bool nameRefused(const QString &typed, const QString &name, QStringList &outOfRange);

// A constant for a Single array. Out of single range: the nearest value that
// it can hold (largest or smallest positive single, sign kept), and `limited`.
// A typed 0 stays 0 (no value) when typedZeroMeansNone; otherwise a value
// that rounds to 0 is limited as well.
Single toConstant(double v, bool typedZeroMeansNone, bool &limited);

// The same for a Double array: an infinite value (10^v of a log text beyond
// the double range) or one at the largest double (what the reader gives for
// a text beyond it) is held at the largest double, a positive value that
// underflows to 0 at the smallest positive double, both `limited`.
Double toDoubleConstant(double v, bool typedZeroMeansNone, bool &limited);
