#include "plot/field_values.h"

#include "plot/core/fractions.h"
#include "shell/input_window.h"
#include "shell/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr Single singleMax = std::numeric_limits<Single>::max();
constexpr Single singleTiny = std::numeric_limits<Single>::denorm_min();
constexpr Double doubleMax = std::numeric_limits<Double>::max();
constexpr Double doubleTiny = std::numeric_limits<Double>::denorm_min();

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The comma that follows the leading digits of text (after blanks and a
// sign) and stands before a digit; -1 when there is none.
qsizetype leadingComma(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    const qsizetype digits = i;
    while (i < n && isDigit(text[i])) {
        ++i;
    }
    if (i == digits || i + 1 >= n || text[i] != u',' || !isDigit(text[i + 1])) {
        return -1;
    }
    return i;
}

// The end of the run of digits that starts at i.
qsizetype digitsEnd(const QString &text, qsizetype i)
{
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

} // namespace

bool groupsThousands(const QString &typed)
{
    qsizetype i = leadingComma(typed);
    if (i < 0) {
        return false;
    }
    while (i < typed.size() && typed[i] == u',') {
        const qsizetype end = digitsEnd(typed, i + 1);
        if (end - (i + 1) != 3) {
            return false;
        }
        i = end;
    }
    return true;
}

double fieldValue(const QString &typed)
{
    const qsizetype comma = leadingComma(typed);
    if (comma < 0) {
        return Val(typed);
    }
    if (groupsThousands(typed)) {
        return 0.0;
    }
    // A decimal comma is the number's only comma.
    const qsizetype end = digitsEnd(typed, comma + 1);
    if (end + 1 < typed.size() && typed[end] == u',' && isDigit(typed[end + 1])) {
        return Val(typed);
    }
    QString pointed = typed;
    pointed[comma] = u'.';
    return Val(pointed);
}

Single toSingle(double v)
{
    return std::isnan(v) ? 0.0f : zorva::clampToSingle(v);
}

Single singleOf(const QString &typed)
{
    return toSingle(fieldValue(typed));
}

bool outOfSingleRange(double v)
{
    return std::isnan(v) || std::abs(v) > static_cast<double>(singleMax)
        || (toSingle(v) == 0.0f && v != 0.0);
}

QString refusedText()
{
    return QStringLiteral("out of range");
}

QString refusalOf(const QString &typed)
{
    if (groupsThousands(typed)) {
        return QStringLiteral("comma may group thousands");
    }
    return outOfSingleRange(fieldValue(typed)) ? refusedText() : QString();
}

QString singleText(const QString &typed)
{
    const QString refusal = refusalOf(typed);
    return refusal.isEmpty() ? Str(singleOf(typed)) : refusal;
}

QString typedText(const QString &typed)
{
    const QString refusal = refusalOf(typed);
    return refusal.isEmpty() ? typed : refusal;
}

QString takenText(const QString &typed, const QString &kept)
{
    return refusalOf(typed).isEmpty() ? typed : kept;
}

QString captionName(const QString &caption)
{
    QString name = caption;
    if (!name.isEmpty()) {
        name[0] = name[0].toLower();
    }
    return name;
}

Single toSingle(double v, const QString &name, QStringList &outOfRange)
{
    if (outOfSingleRange(v)) {
        outOfRange.append(name);
    }
    return toSingle(v);
}

Single singleOf(const QString &typed, const QString &name, QStringList &outOfRange)
{
    if (groupsThousands(typed)) {
        outOfRange.append(InputWindow::groupingCommaName(name));
        return 0.0f;
    }
    return toSingle(fieldValue(typed), name, outOfRange);
}

Single toSingle(double v, const QString &name, QStringList &outOfRange, Single kept)
{
    if (outOfSingleRange(v)) {
        outOfRange.append(name);
        return kept;
    }
    return toSingle(v);
}

Single singleOf(const QString &typed, const QString &name, QStringList &outOfRange, Single kept)
{
    if (groupsThousands(typed)) {
        outOfRange.append(InputWindow::groupingCommaName(name));
        return kept;
    }
    return toSingle(fieldValue(typed), name, outOfRange, kept);
}

Integer toCharge(double v)
{
    constexpr double limit = 1e15;
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<Integer>(std::trunc(std::clamp(v, -limit, limit)));
}

bool nameRefused(const QString &typed, const QString &name, QStringList &outOfRange)
{
    if (groupsThousands(typed)) {
        outOfRange.append(InputWindow::groupingCommaName(name));
        return true;
    }
    if (outOfSingleRange(fieldValue(typed))) {
        outOfRange.append(name);
        return true;
    }
    return false;
}

Integer chargeOf(const QString &typed, const QString &name, QStringList &outOfRange, Integer kept)
{
    constexpr double limit = 1e15;
    if (nameRefused(typed, name, outOfRange)) {
        return kept;
    }
    const double v = fieldValue(typed);
    if (std::abs(v) > limit) {
        outOfRange.append(name);
        return kept;
    }
    return toCharge(v);
}

Single toConstant(double v, bool typedZeroMeansNone, bool &limited)
{
    limited = false;
    if (!std::isfinite(v) || std::abs(v) > singleMax) {
        limited = true;
        return v < 0 ? -singleMax : singleMax;
    }
    const auto k = static_cast<Single>(v);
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
    if (v == 0.0 && !typedZeroMeansNone) {
        limited = true;
        return doubleTiny;
    }
    return v;
}
