#include "plot/field_values.h"

#include "shell/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr Single singleMax = std::numeric_limits<Single>::max();
// This is the smallest subnormal, not the smallest normal number, so a constant such as 1e-40 is
// still stored as itself rather than limited.
constexpr Single singleTiny = std::numeric_limits<Single>::denorm_min();
constexpr Double doubleMax = std::numeric_limits<Double>::max();
constexpr Double doubleTiny = std::numeric_limits<Double>::denorm_min();

bool isDigit(QChar c)
{
    // Compares with the ASCII digits only; QChar::isDigit would also accept the decimal digits of
    // other scripts.
    return c >= u'0' && c <= u'9';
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
    }
    return {};
}

TypedNumber::TypedNumber(const QString &typed)
{
    // The number's body: after blanks and a sign, its digits, points and the
    // commas that stand between two digits; an exponent follows it.
    const qsizetype n = typed.length();
    qsizetype i = 0;
    while (i < n && (typed[i] == u' ' || typed[i] == u'\t')) {
        ++i;
    }
    if (i < n && (typed[i] == u'+' || typed[i] == u'-')) {
        ++i;
    }
    const qsizetype start = i;
    qsizetype commas = 0;
    qsizetype firstComma = -1;
    bool point = false;
    while (i < n) {
        const QChar c = typed[i];
        if (c == u'.') {
            point = true;
        } else if (c == u',') {
            // A comma without a digit on both sides ends the body, so "5," counts no comma and
            // goes to Val whole. The tests against start and n come first because they keep the
            // neighbouring indexes inside the text.
            if (i == start || !isDigit(typed[i - 1]) || i + 1 >= n || !isDigit(typed[i + 1])) {
                break;
            }
            if (commas++ == 0) {
                firstComma = i;
            }
        } else if (!isDigit(c)) {
            break;
        }
        ++i;
    }
    // Val gets the whole text, not just the scanned body, so it sees the exponent as well.
    if (commas == 0) {
        value_ = Val(typed);
        return;
    }
    if (point) {
        marks_ = Refusal::MixedMarks;
        return;
    }
    // Groups of thousands: one to three leading digits, not starting with 0,
    // then groups of exactly three.
    const qsizetype lead = firstComma - start;
    // For "12,500" lead is 2 and the one group spans 4 characters, so it counts as grouping.
    // "1234,567" fails on its lead of 4 and "0,100" on its leading 0, so each falls through to the
    // decimal comma. In "12,345,6" the last group spans only 2, which leaves two commas that group
    // nothing.
    bool grouping = lead >= 1 && lead <= 3 && typed[start] != u'0';
    for (qsizetype c = firstComma; grouping && c < i;) {
        qsizetype next = c + 1;
        while (next < i && typed[next] != u',') {
            ++next;
        }
        // Four is the comma plus its three digits; the first group of another length ends the
        // loop.
        grouping = next - c == 4;
        c = next;
    }
    if (grouping) {
        marks_ = Refusal::GroupingComma;
    } else if (commas == 1) {
        // Swapping one character for another keeps the length, so firstComma is also valid in the
        // caller's own text, where typedText uses it again.
        QString pointed = typed;
        pointed[firstComma] = u'.';
        value_ = Val(pointed);
        decimalComma_ = firstComma;
    } else {
        marks_ = Refusal::StrayCommas;
    }
}

Refusal TypedNumber::asSingle() const
{
    if (marks_ != Refusal::None) {
        return marks_;
    }
    return outOfSingleRange(value_) ? Refusal::OutOfRange : Refusal::None;
}

void Refusals::append(const QString &name, Refusal why)
{
    // A refusal without a reason would give the warning an empty explanation, so None is stored as
    // OutOfRange.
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
        // Cuts the trailing digits off: "Kf3" gives kind "Kf" and number 3. A name with no
        // trailing digits, one made of digits alone or a number too large for int gives -1 and
        // never starts a run.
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
        if (first >= 0) {
            QString next;
            // The call to split fills next before the kinds are compared, so the order of the two
            // conditions matters. With K1, K2, K3, K5 the run from K1 ends at K5, where 4 was
            // expected, and the parts become "K1–K3" and "K5".
            while (end < names.length() && split(names.at(end), next) == first + (end - i)
                   && next == kind) {
                ++end;
            }
        }
        // A pair stays as two names; only from three on does the dash form replace them.
        if (end - i >= 3) {
            parts.append(names.at(i) + QChar(0x2013) + names.at(end - 1));
        } else {
            for (qsizetype k = i; k < end; ++k) {
                parts.append(names.at(k));
            }
        }
        i = end;
    }
    // The range names are put in front as one entry, so they lead the warning even if a field
    // refused for its marks was read earlier.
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
    // NaN is handled first because clamp would let it through. Clamping before the cast matters,
    // since converting a double beyond the single range is undefined; 1e39 becomes the largest
    // single.
    return std::isnan(v) ? 0.0f : static_cast<Single>(std::clamp(v, -top, top));
}

Single singleOf(const QString &typed)
{
    return toSingle(fieldValue(typed));
}

bool outOfSingleRange(double v)
{
    // NaN needs its own test because it fails every magnitude comparison. The last condition
    // catches underflow: 1e-50 narrows to 0 and is out of range, while a typed 0 is not.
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
    // The caller already knows the constant is refused, so clean marks mean that its size, or that
    // of its power of ten, was the reason.
    const Refusal marks = TypedNumber(typed).marks();
    return marks != Refusal::None ? reasonOf(marks) : refusedText();
}

QString typedText(const QString &typed)
{
    const TypedNumber read(typed);
    if (!read.taken()) {
        return reasonOf(read.asSingle());
    }
    QString pointed = typed;
    if (read.decimalComma() >= 0) {
        pointed[read.decimalComma()] = u'.';
    }
    return pointed;
}

QString takenText(const QString &typed, const QString &kept)
{
    return TypedNumber(typed).taken() ? typed : kept;
}

QString captionName(const QString &caption)
{
    QString name = caption;
    if (!name.isEmpty()) {
        name[0] = name[0].toLower();
    }
    return name;
}

Single toSingle(double v, const QString &name, Refusals &refused)
{
    // The number is named but still returned limited, so 1e39 yields the largest single; the
    // overload with kept returns the old value instead.
    if (outOfSingleRange(v)) {
        refused.append(name);
    }
    return toSingle(v);
}

Single singleOf(const QString &typed, const QString &name, Refusals &refused)
{
    const TypedNumber read(typed);
    // Marks are handled here and the range in toSingle, so a field is appended at most once.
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

Integer toCharge(double v)
{
    constexpr double limit = 1e15;
    if (std::isnan(v)) {
        return 0;
    }
    // The clamp comes before the conversion to Integer, which is undefined for a value it cannot
    // hold. Truncation turns 2.7 into 2 and -2.7 into -2.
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
    if (!read.taken() || std::abs(read.value()) > limit) {
        // A number such as 2e7 is a valid Single, so asSingle would say None; the charge limit has
        // to supply OutOfRange itself. The limit is tested before truncation, so 16777216.5 is
        // refused too.
        refused.append(name, read.taken() ? Refusal::OutOfRange : read.asSingle());
        return kept;
    }
    return toCharge(read.value());
}

Single toConstant(double v, bool typedZeroMeansNone, bool &limited)
{
    limited = false;
    // Runs before the cast, which is undefined beyond the single range. NaN is not below 0, so it
    // ends at the positive limit.
    if (!std::isfinite(v) || std::abs(v) > singleMax) {
        limited = true;
        return v < 0 ? -singleMax : singleMax;
    }
    const auto k = static_cast<Single>(v);
    // Tests the narrowed value, so 1e-60 becomes singleTiny even when typedZeroMeansNone is set;
    // only an exact 0 in double precision may stay 0.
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
    // A power of ten that underflowed arrives as a plain 0, with nothing left to tell it from a
    // typed one, so the caller's flag alone decides.
    if (v == 0.0 && !typedZeroMeansNone) {
        limited = true;
        return doubleTiny;
    }
    return v;
}
