// The number rules of input fields: a typed text read once, whole or not at all, and the refusals
// that name it.

#include "shell/field_values.h"

#include "shell/numtext.h"

#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Reads the text of an input field as one number, checks it against the range of the value it
// feeds and puts a refusal into words. TypedNumber's constructor does the parsing, and the
// functions that take a text build one and use its value, its written form or its reason.
// Overloads given a Refusals add the field's name and reason to it, and refusalWarning later joins
// the collected entries into one line. The decimal mark is shared through currentMark(), so it
// must be set before the texts it should govern are read.
constexpr Single singleMax = std::numeric_limits<Single>::max();
// denorm_min is the smallest positive value, subnormals included; min() would be the smallest
// normal one, which is far larger.
constexpr Single singleTiny = std::numeric_limits<Single>::denorm_min();
constexpr Double doubleMax = std::numeric_limits<Double>::max();
constexpr Double doubleTiny = std::numeric_limits<Double>::denorm_min();

constexpr char16_t minusSign = 0x2212; // the typographic minus of printed tables
constexpr char16_t byteOrderMark = 0xFEFF;

// Takes ASCII digits only. QChar::isDigit also accepts the digits of other scripts, which would
// then be copied into the text meant to be ASCII for Val.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-' || c == minusSign;
}

// Blanks that may stand around a number: spaces, tabs and the no-break
// spaces a pasted table cell brings.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F)
        || c == QChar(0x2009);
}

// Signs that group digits in some style: between two digits they make the
// text a grouped number, never a decimal one.
bool isGroupSign(QChar c)
{
    return isBlank(c) || c == u'\'' || c == QChar(0x2019) || c == u'_';
}

// Commas that may group thousands in a body of digits and commas: one to
// three leading digits not starting with 0, then groups of a comma and
// exactly three digits.
bool groupsThousands(QStringView body)
{
    // Without a comma indexOf gives -1, so the test below returns before front() is reached; a
    // leading comma gives 0 and is no grouping either.
    const qsizetype first = body.indexOf(u',');
    if (first < 1 || first > 3 || body.front() == u'0') {
        return false;
    }
    for (qsizetype c = first; c < body.size();) {
        qsizetype next = c + 1;
        while (next < body.size() && body[next] != u',') {
            if (!isDigit(body[next])) {
                return false;
            }
            ++next;
        }
        // The distance from one comma to the next, or to the end, is 4 for a comma and three
        // digits. In "12,500" c is 2 and next stops at 6, so the group fits; in "1,50" the
        // distance is 3 and the comma is left to be a decimal mark.
        if (next - c != 4) {
            return false;
        }
        c = next;
    }
    return true;
}

// Holds the mark in a local static and returns a reference, so the reader and the setter below
// work on the same object. It starts as the system's mark at the first call.
DecimalMark &currentMark()
{
    static DecimalMark mark = systemDecimalMark();
    return mark;
}

} // namespace

QString reasonOf(Refusal why)
{
    switch (why) {
    case Refusal::None:
        break;
    case Refusal::OutOfRange:
        return QStringLiteral("out of range");
    case Refusal::GroupingComma:
        return QStringLiteral("comma may group thousands");
    case Refusal::MixedMarks:
        return QStringLiteral("point and comma mixed");
    case Refusal::StrayCommas:
        return QStringLiteral("too many commas");
    case Refusal::StrayPoints:
        return QStringLiteral("too many points");
    case Refusal::GroupedDigits:
        return QStringLiteral("digits grouped");
    case Refusal::NotANumber:
        return QStringLiteral("not a number");
    case Refusal::Invisible:
        return QStringLiteral("invisible character");
    case Refusal::Negative:
        return QStringLiteral("negative");
    }
    // Reached for Refusal::None: the empty text is how callers of refusalOf tell that a number was
    // taken.
    return {};
}

DecimalMark systemDecimalMark()
{
    // Any separator other than a comma counts as a point. The static keeps the first answer, so a
    // locale changed while the program runs has no effect here.
    static const DecimalMark mark = QLocale::system().decimalPoint() == QStringLiteral(",")
        ? DecimalMark::Comma
        : DecimalMark::Point;
    return mark;
}

DecimalMark typedDecimalMark()
{
    return currentMark();
}

void setTypedDecimalMark(DecimalMark mark)
{
    currentMark() = mark;
}

TypedNumber::TypedNumber(const QString &typed)
    : TypedNumber(typed, typedDecimalMark())
{ }

// Narrows the text to [from, to), scans sign, body and exponent, then judges the form before any
// conversion. Each early return leaves value_ at 0 and text_ empty, so a refused text never yields
// part of a number.
TypedNumber::TypedNumber(const QString &typed, DecimalMark mark)
{
    const qsizetype n = typed.length();
    qsizetype from = 0;
    qsizetype to = n;
    if (from < to && typed[from] == QChar(byteOrderMark)) {
        ++from;
    }
    while (from < to && isBlank(typed[from])) {
        ++from;
    }
    while (to > from && isBlank(typed[to - 1])) {
        --to;
    }
    // A blank text returns with marks_ still None and value_ 0, so it counts as taken; callers
    // that treat a blank field differently must ask empty().
    if (from == to) {
        empty_ = true;
        end_ = n;
        return;
    }
    for (qsizetype i = from; i < to; ++i) {
        // A tab is a control character too, but it is let through here so that "1<tab>000" is
        // refused below as grouped digits and not as an invisible character.
        if (typed[i] != u'\t' && isInvisibleCharacter(typed[i])) {
            marks_ = Refusal::Invisible;
            end_ = i;
            return;
        }
    }

    // Sign, body (digits and decimal marks), exponent: the number in ASCII
    // with a point as its decimal mark.
    QString ascii;
    ascii.reserve(to - from);
    qsizetype i = from;
    if (isSign(typed[i])) {
        // The typographic minus becomes an ASCII one here, as in the exponent below.
        ascii.append(typed[i] == u'+' ? u'+' : u'-');
        ++i;
    }
    const qsizetype bodyStart = i;
    qsizetype digits = 0;
    qsizetype points = 0;
    qsizetype commas = 0;
    while (i < to && (isDigit(typed[i]) || typed[i] == u'.' || typed[i] == u',')) {
        digits += isDigit(typed[i]) ? 1 : 0;
        points += typed[i] == u'.' ? 1 : 0;
        commas += typed[i] == u',' ? 1 : 0;
        ++i;
    }
    const QStringView body = QStringView(typed).sliced(bodyStart, i - bodyStart);
    QString exponent;
    // The exponent is read ahead with k and accepted only if a digit follows. For "1e" or "1e+" i
    // stays on the "e", so the text is refused below as not a number; for "1e-5" i moves past the
    // 5.
    if (digits > 0 && i < to && (typed[i] == u'e' || typed[i] == u'E')) {
        qsizetype k = i + 1;
        QString written = QStringLiteral("e");
        if (k < to && isSign(typed[k])) {
            written.append(typed[k] == u'+' ? u'+' : u'-');
            ++k;
        }
        const qsizetype expDigits = k;
        while (k < to && isDigit(typed[k])) {
            written.append(typed[k]);
            ++k;
        }
        if (k > expDigits) {
            exponent = written;
            i = k;
        }
    }
    end_ = i;

    if (i < to) {
        // Something follows the number: a sign that groups digits between
        // two of them, else letters or signs that make no number.
        const bool grouped = digits > 0 && isGroupSign(typed[i]) && i > from
            && isDigit(typed[i - 1]) && i + 1 < to && isDigit(typed[i + 1]);
        marks_ = grouped ? Refusal::GroupedDigits : Refusal::NotANumber;
        return;
    }
    // A lone sign, point or comma gets this far, since the body loop accepts marks without digits.
    if (digits == 0) {
        marks_ = Refusal::NotANumber;
        return;
    }
    if (points > 0 && commas > 0) {
        marks_ = Refusal::MixedMarks;
        return;
    }
    if (points > 1) {
        marks_ = Refusal::StrayPoints;
        return;
    }
    if (commas > 0) {
        // The grouping test comes before the count of commas, so with a point as decimal mark
        // "1,000,000" is named as grouping, while with a comma as decimal mark it has too many
        // commas. "1234,567" and "0,100" fail the test and go on as decimals.
        if (mark == DecimalMark::Point && groupsThousands(body)) {
            marks_ = Refusal::GroupingComma;
            return;
        }
        if (commas > 1) {
            marks_ = Refusal::StrayCommas;
            return;
        }
    }
    for (const QChar c : body) {
        ascii.append(c == u',' ? u'.' : c);
    }
    ascii.append(exponent);
    // Looks at the body alone, so the exponent's digits do not count: "0e-400" is zero, while
    // "1e-400" is not, although Val gives 0 for both.
    const bool zero
        = std::none_of(body.begin(), body.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    value_ = Val(ascii);
    // A number other than zero below the normal doubles is out of range, as
    // one above the largest double is: Val reads 1e-400 as 0 and 4.9e-324
    // as a subnormal that has lost its digits, and no field holds either.
    if (!zero && std::abs(value_) < std::numeric_limits<double>::min()) {
        marks_ = Refusal::OutOfRange;
        value_ = 0.0;
        return;
    }
    // Zero, however typed ("0.0", "-0", "0e-400"), is written as the 0 it is.
    text_ = zero ? QStringLiteral("0") : ascii;
}

// The form comes first: a refused text has value 0, which would pass the range check.
Refusal TypedNumber::asSingle() const
{
    if (marks_ != Refusal::None) {
        return marks_;
    }
    return outOfSingleRange(value_) ? Refusal::OutOfRange : Refusal::None;
}

void Refusals::append(const QString &name, Refusal why)
{
    // An entry never carries None, for which reasonOf gives no words and the warning would show a
    // name without a reason.
    fields_.append({name, why == Refusal::None ? Refusal::OutOfRange : why});
}

Refusals &Refusals::operator+=(const Refusals &other)
{
    fields_ += other.fields_;
    return *this;
}

bool Refusals::names(const QString &name) const
{
    return std::any_of(fields_.cbegin(), fields_.cend(),
                       [&name](const RefusedField &f) { return f.name == name; });
}

QString refusalWarning(const Refusals &refused)
{
    QStringList names;
    QStringList others;
    for (const RefusedField &f : refused) {
        if (f.why == Refusal::OutOfRange) {
            names.append(f.name);
        } else {
            others.append(f.name + QStringLiteral(": ") + reasonOf(f.why));
        }
    }
    if (names.isEmpty()) {
        return others.join(QStringLiteral("; "));
    }
    // A name is a kind and its number ("Kf3"), or a plain name ("ionic strength").
    const auto split = [](const QString &name, QString &kind) {
        // Walks back over the trailing digits: "Kf3" gives the kind "Kf" and 3. A name without
        // trailing digits, made of digits alone or with a number too large for int gives -1.
        qsizetype digits = name.length();
        while (digits > 0 && name.at(digits - 1).isDigit()) {
            --digits;
        }
        kind = name.first(digits);
        bool ok = false;
        const int number
            = digits < name.length() && digits > 0 ? name.sliced(digits).toInt(&ok) : 0;
        return ok ? number : -1;
    };
    QStringList parts;
    for (qsizetype i = 0; i < names.length();) {
        QString kind;
        const int first = split(names.at(i), kind);
        qsizetype end = i + 1;
        // A name without a number starts no run. Without this test its -1 would match a following
        // 0, and "K" and "K0" would count as neighbours.
        if (first >= 0) {
            QString next;
            // Names join a run only in the order they were appended and counting up by one: K1,
            // K2, K3 make a run, K3, K2, K1 do not.
            while (end < names.length() && split(names.at(end), next) == first + (end - i)
                   && next == kind) {
                ++end;
            }
        }
        // A run of two is listed name by name, as a dash would save nothing.
        if (end - i >= 3) {
            parts.append(names.at(i) + QChar(0x2013) + names.at(end - 1));
        } else {
            for (qsizetype k = i; k < end; ++k) {
                parts.append(names.at(k));
            }
        }
        i = end;
    }
    // Put in front, so the names out of range lead the warning whatever the order the fields were
    // read in.
    others.prepend(parts.join(QStringLiteral(", ")) + QStringLiteral(" out of range"));
    return others.join(QStringLiteral("; "));
}

double fieldValue(const QString &typed)
{
    return TypedNumber(typed).value();
}

Single toSingle(double v)
{
    constexpr auto top = static_cast<double>(singleMax);
    // The clamp comes before the cast, as converting a double beyond the range of a single is
    // undefined in C++. NaN is sorted out first because clamp would pass it through.
    return std::isnan(v) ? 0.0f : static_cast<Single>(std::clamp(v, -top, top));
}

Single singleOf(const QString &typed)
{
    return toSingle(fieldValue(typed));
}

// The last test catches numbers lost in narrowing: 1e-50 becomes 0 and is out of range, while
// 1e-40 survives as a subnormal single.
bool outOfSingleRange(double v)
{
    return std::isnan(v) || std::abs(v) > static_cast<double>(singleMax)
        || (toSingle(v) == 0.0f && v != 0.0);
}

QString refusedText()
{
    return reasonOf(Refusal::OutOfRange);
}

QString refusalOf(const QString &typed)
{
    return reasonOf(TypedNumber(typed).asSingle());
}

QString singleText(const QString &typed)
{
    const TypedNumber read(typed);
    return read.taken() ? Str(toSingle(read.value())) : reasonOf(read.asSingle());
}

QString refusedConstantText(const QString &typed)
{
    // Asks marks() and not asSingle(), since the text may be a well-formed logarithm whose power
    // is out of range: "400" has no refused marks, so the answer is the range text.
    const Refusal marks = TypedNumber(typed).marks();
    return marks != Refusal::None ? reasonOf(marks) : refusedText();
}

QString typedText(const QString &typed)
{
    const TypedNumber read(typed);
    if (!read.taken()) {
        return reasonOf(read.asSingle());
    }
    return read.text();
}

QString takenText(const QString &typed, const QString &kept)
{
    const TypedNumber read(typed);
    // A blank text counts as taken, so it gives an empty text and not kept.
    return read.taken() ? read.text() : kept;
}

QString captionName(const QString &caption)
{
    QString name = caption;
    if (!name.isEmpty()) {
        name[0] = name[0].toLower();
    }
    return name;
}

// Names the field but still returns the clamped value: 1e39 is reported and comes back as the
// largest single. The overload with kept returns that instead.
Single toSingle(double v, const QString &name, Refusals &refused)
{
    if (outOfSingleRange(v)) {
        refused.append(name);
    }
    return toSingle(v);
}

Single singleOf(const QString &typed, const QString &name, Refusals &refused)
{
    const TypedNumber read(typed);
    // Must be asked before the range check: the value of a refused form is 0, which would pass as
    // a good number and leave the field unnamed.
    if (read.marks() != Refusal::None) {
        refused.append(name, read.marks());
        return 0.0f;
    }
    return toSingle(read.value(), name, refused);
}

Single toSingle(double v, const QString &name, Refusals &refused, Single kept)
{
    if (outOfSingleRange(v)) {
        refused.append(name);
        return kept;
    }
    return toSingle(v);
}

Single singleOf(const QString &typed, const QString &name, Refusals &refused, Single kept)
{
    const TypedNumber read(typed);
    if (!read.taken()) {
        refused.append(name, read.asSingle());
        return kept;
    }
    return toSingle(read.value());
}

Single quantityOf(const QString &typed, const QString &name, Refusals &refused, Single kept)
{
    const TypedNumber read(typed);
    // Only a number that was taken is tested for its sign, so "-1e39" is named as out of range,
    // not as negative. "-0" is not below zero and passes.
    if (read.taken() && read.value() < 0.0) {
        refused.append(name, Refusal::Negative);
        return kept;
    }
    return singleOf(typed, name, refused, kept);
}

Integer toCharge(double v)
{
    constexpr double limit = 1e15;
    if (std::isnan(v)) {
        return 0;
    }
    // Clamped before the cast, which is undefined for a double outside the range of Integer.
    // Truncation gives 2 for 2.9 and -2 for -2.9.
    return static_cast<Integer>(std::trunc(std::clamp(v, -limit, limit)));
}

bool nameRefused(const QString &typed, const QString &name, Refusals &refused)
{
    const Refusal why = TypedNumber(typed).asSingle();
    if (why == Refusal::None) {
        return false;
    }
    refused.append(name, why);
    return true;
}

Integer chargeOf(const QString &typed, const QString &name, Refusals &refused, Integer kept)
{
    // The fractions count charges in single precision, which holds every
    // integer up to 2^24 exactly.
    constexpr double limit = 16777216.0;
    const TypedNumber read(typed);
    // The limit is checked before truncation, so 16777216.5 is refused although it would be cut to
    // 16777216.
    if (!read.taken() || std::abs(read.value()) > limit) {
        refused.append(name, read.taken() ? Refusal::OutOfRange : read.asSingle());
        return kept;
    }
    return toCharge(read.value());
}

// Unlike toSingle, this does not let a number other than zero become 0: 1e-50 gives the smallest
// positive single with limited set. NaN fails the finite test and gives the largest positive
// single.
Single toConstant(double v, bool typedZeroMeansNone, bool &limited)
{
    limited = false;
    if (!std::isfinite(v) || std::abs(v) > singleMax) {
        limited = true;
        return v < 0 ? -singleMax : singleMax;
    }
    const auto k = static_cast<Single>(v);
    // A zero passes only if v itself was 0 and the caller says that means no constant; a 0 from an
    // underflowed power is raised to the smallest single.
    if (k == 0.0f && !(v == 0.0 && typedZeroMeansNone)) {
        limited = true;
        return v < 0 ? -singleTiny : singleTiny;
    }
    return k;
}

Double toDoubleConstant(double v, bool typedZeroMeansNone, bool &limited)
{
    limited = false;
    // The reader gives the largest double for a text beyond the double
    // range: a value there was never typed as such.
    if (!std::isfinite(v) || std::abs(v) >= doubleMax) {
        limited = true;
        return v < 0 ? -doubleMax : doubleMax;
    }
    // 10^v of a log text below the normal doubles: 0, or a subnormal that
    // has lost its digits.
    if ((v == 0.0 && !typedZeroMeansNone)
        || (v != 0.0 && std::abs(v) < std::numeric_limits<Double>::min())) {
        limited = true;
        return v < 0 ? -doubleTiny : doubleTiny;
    }
    return v;
}

// Judged by Unicode category. No-break and thin spaces are space separators, so they stay visible
// here and can count as blanks. A byte-order mark is a format character, so one that does not lead
// the text gets it refused.
bool isInvisibleCharacter(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString visibleText(const QString &typed)
{
    QString text;
    text.reserve(typed.size());
    for (const QChar c : typed) {
        // Characters are dropped with nothing in their place, so a tab between two words joins
        // them. Surrogates have a category of their own and stay, which keeps pairs whole.
        if (!isInvisibleCharacter(c)) {
            text.append(c);
        }
    }
    return text;
}
