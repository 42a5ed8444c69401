#pragma once

// The numbers an input window takes from its fields' texts: a typed text is
// read once (TypedNumber), by one rule for every window, so a concentration,
// a charge or a constant typed out of range or in a form that is not one
// number is refused the same way in each family, and named in the window's
// warning under its field's name (Refusals, refusalWarning).
//
// A field's text, blanks around it aside, is one number or it is refused:
// no part of it is ever used. The number is an optional sign (a typographic
// minus U+2212 reads as "-"), digits with at most one decimal mark, and an
// optional exponent ("e" or "E", an optional sign, digits). A leading
// byte-order mark is ignored. Refused whole, in every locale: digits grouped
// by blanks, apostrophes or underscores ("1 000,5", "1'000", "1_000"), a
// point and a comma together ("1.000,5", "1,5.3"), several points or commas
// ("1.2.3", "1.000.000", "12,345,6", "1,,5"), letters or signs other than an
// exponent ("abc", "5x", "0x1A", "1e"), and control or invisible characters.
//
// The comma follows the user's locale (DecimalMark, read once from the
// environment as Qt reads it). Where the locale writes decimals with a comma,
// a single comma between digits is the decimal mark, always ("1,500" is 1.5);
// a point is one too, as examples, records and saved files write it. Where it
// writes a point, a comma that may group thousands (one to three digits not
// starting with 0, then groups of a comma and exactly three digits: "1,000",
// "12,500") is refused, as the user may mean a thousand; any other single
// comma between digits is the decimal mark ("0,100", "1234,567").
//
// An empty text (or blanks only) is taken as 0, as it always was: a window
// gives a blank field its own meaning (no constant, no value).
//
// The number must lie within the normal doubles: one other than zero below
// them (below DBL_MIN, about 2.2e-308: "4.9e-324", "1e-400", "-1e-310") is
// refused as out of range, in every field, a log K's too, as one above the
// largest double is refused. Zero typed in any form ("0.0", "-0", "0e5",
// "0e-400") is zero. A field that holds a single has its own, narrower range
// besides (outOfSingleRange).

#include "shell/core/scalar_types.h"

#include <QList>
#include <QString>
#include <QStringList>

// Why a field's typed text gives no number the field can hold.
enum class Refusal : unsigned char {
    None,
    OutOfRange, // beyond what the field holds (the single range unless said), or other than
                // zero below the normal doubles (any field)
    GroupingComma, // "12,500" in a point locale: the comma may group thousands
    MixedMarks, // "1.000,5", "1,5.3": a point and a comma in one number
    StrayCommas, // "12,345,6", "1,,5": commas that neither group thousands nor mark decimals
    StrayPoints, // "1.2.3", "1.000.000": more than one point
    GroupedDigits, // "1 000", "1'000", "1_000": digits grouped by another sign
    NotANumber, // "abc", "5x", "0x1A", "1e", "-": letters or signs that make no number
    Invisible, // a control or invisible character, as pasted
    Negative, // a quantity that cannot be below zero (a concentration, a volume)
};

// A refusal in the words a warning and a record write: "out of range",
// "comma may group thousands", "point and comma mixed", "too many commas",
// "too many points", "digits grouped", "not a number", "invisible
// character", "negative"; empty for Refusal::None.
QString reasonOf(Refusal why);

// How the user's locale writes a decimal number.
enum class DecimalMark : unsigned char {
    Point, // C, English: a comma may group thousands
    Comma, // German, French and the others: a comma is the decimal mark
};

// The decimal mark of the system locale (QLocale::system(), which Qt reads
// from LC_ALL, LC_NUMERIC and LANG), read once.
DecimalMark systemDecimalMark();
// The decimal mark the windows read typed numbers with: systemDecimalMark()
// until a test sets another.
DecimalMark typedDecimalMark();
void setTypedDecimalMark(DecimalMark mark);

// A field's typed text, read once.
class TypedNumber
{
public:
    explicit TypedNumber(const QString &typed);
    TypedNumber(const QString &typed, DecimalMark mark);

    // The number the text holds in double precision; 0 for a refused form,
    // for a number below the normal doubles and for an empty text. A text
    // above the double range holds the largest double of its sign, as Val
    // reads it (each field refuses it by its own range).
    double value() const { return value_; }
    // Why the text holds no number any field can hold: its form, or
    // OutOfRange for a number other than zero below the normal doubles;
    // None otherwise.
    Refusal marks() const { return marks_; }
    // Why the text gives no Single: its form, else OutOfRange for a number
    // beyond the single range (outOfSingleRange); None when it is taken.
    Refusal asSingle() const;
    bool taken() const { return asSingle() == Refusal::None; }
    // Whether the text is empty once the blanks around it are set aside.
    bool empty() const { return empty_; }
    // Where the number ended in the typed text (as std::from_chars reports
    // it): the length of the text when all of it is the number and blanks.
    qsizetype end() const { return end_; }
    // The number as a record writes it: the typed digits with a point as
    // the decimal mark, an ASCII minus, no blanks around ("0,100" writes
    // "0.100", "−4.5" writes "-4.5"); "0" for zero in any form ("-0",
    // "0.0", "0e-400"); empty for a refused form (marks()).
    const QString &text() const { return text_; }

private:
    double value_ = 0.0;
    Refusal marks_ = Refusal::None;
    bool empty_ = false;
    qsizetype end_ = 0;
    QString text_;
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
// A quantity that cannot be below zero (a concentration, a volume, an
// electrode area, a diffusion coefficient, a scan rate, a rate constant):
// singleOf with `kept`, and a negative number is refused as
// Refusal::Negative. Zero is taken; each window gives it its meaning.
Single quantityOf(const QString &typed, const QString &name, Refusals &refused, Single kept);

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
// A field's text as a record writes it: the typed digits with a point as
// the decimal mark (TypedNumber::text: "0,100" writes "0.100"), or
// refusalOf(typed) when it is refused.
QString typedText(const QString &typed);
// The text a field gives while it is taken (TypedNumber::text, with a point),
// else `kept` (the last valid text): a refused chosen value leaves the last
// valid choice.
QString takenText(const QString &typed, const QString &kept);
// A character nobody sees: a control character (NUL, an escape, a line
// break, a tab), a format character (zero-width space, direction marks,
// overrides and isolates, a byte-order mark) or a line or paragraph
// separator. A typed number holding one is refused; a name drops it.
bool isInvisibleCharacter(QChar c);
// A typed name (a species, a data set, a title) as the windows store it and
// the records write it: without invisible characters.
QString visibleText(const QString &typed);
// The most characters a name field takes: a pasted text beyond it is cut as
// it is pasted, so the form and its drawing answer at once.
constexpr int kMaxNameLength = 200;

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
// a text beyond it) is held at the largest double, a value below the normal
// doubles (10^v that underflows to 0 or to a subnormal) at the smallest
// positive double of its sign, both `limited`.
Double toDoubleConstant(double v, bool typedZeroMeansNone, bool &limited);
