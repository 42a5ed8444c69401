#pragma once

// The numbers an input window takes from its fields' texts: a typed text is
// read once (TypedNumber), by one rule for every window, so a concentration,
// a charge or a constant typed out of range or with an unclear comma is
// refused the same way in each family, and named in the window's warning
// under its field's name (Refusals, refusalWarning).
//
// The comma: a text whose commas may group thousands (one to three digits
// not starting with 0, then one or more groups of a comma and exactly three
// digits: "1,000", "12,500", "1,000,000") is refused, as the user may mean a
// thousand. Any other single comma between digits is the decimal point
// ("0,100", "-0,250", "1234,567", "2,5", "1,5e-3"). A number that holds both
// a point and a comma ("1.000,5", "1,5.3") or several commas that group no
// thousands ("12,345,6") is refused too: no value is taken from its leading
// part. Everything else reads as Val reads it (shell/numtext.h).

#include "shell/core/scalar_types.h"

#include <QList>
#include <QString>
#include <QStringList>

// Why a field's typed text gives no number the field can hold.
enum class Refusal : unsigned char {
    None,
    OutOfRange, // beyond what the field holds (the single range unless said)
    GroupingComma, // "12,500": the comma may group thousands
    MixedMarks, // "1.000,5", "1,5.3": a point and a comma in one number
    StrayCommas, // "12,345,6": commas that neither group thousands nor mark decimals
};

// A refusal in the words a warning and a record write: "out of range",
// "comma may group thousands", "point and comma mixed", "too many commas";
// empty for Refusal::None.
QString reasonOf(Refusal why);

// A field's typed text, read once.
class TypedNumber
{
public:
    explicit TypedNumber(const QString &typed);

    // The number the text holds in double precision (Val with the decimal
    // comma above); 0 for a text refused for its marks.
    double value() const { return value_; }
    // Why the text holds no number at all (its commas and points), or None.
    Refusal marks() const { return marks_; }
    // Why the text gives no Single: its marks, else OutOfRange for a number
    // beyond the single range (outOfSingleRange); None when it is taken.
    Refusal asSingle() const;
    bool taken() const { return asSingle() == Refusal::None; }
    // Where the text's decimal comma stands, or -1 when it has none.
    qsizetype decimalComma() const { return decimalComma_; }

private:
    double value_ = 0.0;
    Refusal marks_ = Refusal::None;
    qsizetype decimalComma_ = -1;
};

// The fields a window could not take as typed: each with the name its
// warning gives it and why. Filled in the order the fields are read.
struct RefusedField
{
    QString name;
    Refusal why = Refusal::OutOfRange;
};
class Refusals
{
public:
    void append(const QString &name, Refusal why = Refusal::OutOfRange);
    // The fields of other after these.
    Refusals &operator+=(const Refusals &other);
    friend Refusals operator+(Refusals a, const Refusals &b) { return a += b; }
    bool isEmpty() const { return fields_.isEmpty(); }
    qsizetype size() const { return fields_.size(); }
    // Whether a field of that name was refused.
    bool names(const QString &name) const;
    const QList<RefusedField> &fields() const { return fields_; }
    QList<RefusedField>::const_iterator begin() const { return fields_.cbegin(); }
    QList<RefusedField>::const_iterator end() const { return fields_.cend(); }

private:
    QList<RefusedField> fields_;
};

// The warning of a window's refused fields: the names of those out of range
// joined by ", ", runs of three or more consecutive numbered names of one
// kind closed up ("K1–K6"), then " out of range"; after them each field
// refused for its commas as "name: reason" ("total acid out of range;
// titrant: comma may group thousands"). Empty for no fields.
QString refusalWarning(const Refusals &refused);

// The number a field's typed text holds (TypedNumber::value).
double fieldValue(const QString &typed);

// A field's number narrowed to single precision; values beyond its range give
// the largest single of the same sign instead of an infinity, NaN gives 0.
Single toSingle(double v);
// The number a field's text holds, narrowed by toSingle.
Single singleOf(const QString &typed);

// The same for a field that a window names in its warning: a text refused
// as a Single (TypedNumber::asSingle) is appended to refused under name.
Single singleOf(const QString &typed, const QString &name, Refusals &refused);
// A number (already read, in double precision) checked the same way.
Single toSingle(double v, const QString &name, Refusals &refused);

// The same for a value the series holds: when the number is refused, the
// series keeps `kept` (the value it held), so the plot keeps its last valid
// drawing and the record the value drawn; name is appended to refused.
Single singleOf(const QString &typed, const QString &name, Refusals &refused, Single kept);
Single toSingle(double v, const QString &name, Refusals &refused, Single kept);

// Whether a number read from a field lies beyond what a Single holds: NaN,
// a magnitude above the largest single, or a value that is not 0 but rounds
// to 0. Such a number is refused: the window names it in its warning, the
// plot draws nothing computed from it and a record writes refusedText().
bool outOfSingleRange(double v);
// What a record writes in place of a number out of range: "out of range",
// the words of the window's warning.
QString refusedText();
// Why a field's typed text is refused as a Single, in the words a record
// writes (reasonOf); empty when it is taken.
QString refusalOf(const QString &typed);
// A field's typed number as a record writes it: Str of its single value, or
// refusalOf(typed) when it is refused.
QString singleText(const QString &typed);
// What a record writes for a constant refused as typed or as 10 to its
// power: why its marks are refused (reasonOf), else refusedText().
QString refusedConstantText(const QString &typed);
// A field's text as a record writes it: as typed, with a decimal comma
// written as a point ("0,100" writes "0.100"), or refusalOf(typed) when it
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
// charge beyond +-2^24 (the integers a Single counts exactly; the fractions
// sum charges in single precision) is named, and the series keeps `kept`.
Integer chargeOf(const QString &typed, const QString &name, Refusals &refused, Integer kept);
// Names a field that is not stored as a number here (a chosen pH, pL, pCl or
// E kept as its text) when its typed text is refused (refusalOf), as
// singleOf names one. Returns whether it was named.
bool nameRefused(const QString &typed, const QString &name, Refusals &refused);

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
