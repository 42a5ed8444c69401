// Number text in the C locale: Val, Str, StrSignificant and Format.

#include "shell/numtext.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// ---------------------------------------------------------------------------
// Text to number

// Reads the digits of an exponent, saturating far beyond any double exponent
// so that "1e99999999999999999999" cannot overflow the counter.
std::int64_t saturatedExponent(const char *begin, const char *end)
{
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    std::int64_t value = 0;
    for (; begin != end; ++begin) {
        if (value < 1'000'000'000)
            value = value * 10 + (*begin - '0');
    }
    return negative ? -value : value;
}

// The number in [text, text + length) holds at least one digit and only the
// characters of a C-locale decimal number without a sign. from_chars reports
// a value beyond the double range as out of range; which end it is follows
// from the position of the first significant digit and the exponent.
double parseUnsigned(const char *text, std::size_t length)
{
    const char *end = text + length;
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(text, end, value, std::chars_format::general);
    if (ec == std::errc() && std::isfinite(value))
        return value;
    if (ec != std::errc() && ec != std::errc::result_out_of_range)
        return 0.0;

    // Decimal magnitude: the value lies in [10^(m-1), 10^m) with
    // m = (digits before the point after leading zeros) or -(zeros after the
    // point before the first significant digit), plus the exponent.
    std::int64_t magnitude = 0;
    const char *p = text;
    while (p != end && *p == '0')
        ++p;
    if (p != end && *p >= '1' && *p <= '9') {
        while (p != end && *p >= '0' && *p <= '9') {
            ++magnitude;
            ++p;
        }
    } else if (p != end && *p == '.') {
        ++p;
        while (p != end && *p == '0') {
            --magnitude;
            ++p;
        }
        if (p == end || *p < '1' || *p > '9')
            return 0.0; // all zeros
    } else {
        return 0.0;
    }
    while (p != end && *p != 'e' && *p != 'E')
        ++p;
    if (p != end)
        magnitude += saturatedExponent(p + 1, end);
    return magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
}

// ---------------------------------------------------------------------------
// Decimal digits of a value

// A finite nonzero value as significant decimal digits: value = d1.d2d3... x
// 10^exponent. Produced from the shortest round-trip text, so the digits are
// the ones a user sees and types.
struct Decimal
{
    bool negative = false;
    char digits[40] = {};
    int count = 0;
    int exponent = 0;
};

template<typename F> Decimal shortestDecimal(F x)
{
    Decimal d;
    char buffer[64];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    const char *p = buffer;
    const char *end = result.ptr;
    if (p != end && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && d.count < static_cast<int>(sizeof d.digits))
            d.digits[d.count++] = *p;
    }
    if (p != end)
        d.exponent = static_cast<int>(saturatedExponent(p + 1, end));
    // Scientific shortest form has no trailing zeros except for a zero value;
    // keep at least one digit.
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// Plain decimals for 1e-4 <= |x| < 1e16, scientific outside; the sign of the
// exponent is always written so that a large value is not misread at a glance.
template<typename F> QString shortestText(F x)
{
    if (std::isnan(x))
        return QStringLiteral("nan");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (x == 0)
        return QStringLiteral("0");

    const Decimal d = shortestDecimal(x);
    char out[80];
    int n = 0;
    if (d.negative)
        out[n++] = '-';
    if (d.exponent < -4 || d.exponent >= 16) {
        out[n++] = d.digits[0];
        if (d.count > 1) {
            out[n++] = '.';
            for (int i = 1; i < d.count; ++i)
                out[n++] = d.digits[i];
        }
        out[n++] = 'e';
        out[n++] = d.exponent < 0 ? '-' : '+';
        const auto result
            = std::to_chars(out + n, out + sizeof out, d.exponent < 0 ? -d.exponent : d.exponent);
        n = static_cast<int>(result.ptr - out);
    } else if (d.exponent >= 0) {
        for (int i = 0; i <= d.exponent; ++i)
            out[n++] = i < d.count ? d.digits[i] : '0';
        if (d.count > d.exponent + 1) {
            out[n++] = '.';
            for (int i = d.exponent + 1; i < d.count; ++i)
                out[n++] = d.digits[i];
        }
    } else {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 1; i < -d.exponent; ++i)
            out[n++] = '0';
        for (int i = 0; i < d.count; ++i)
            out[n++] = d.digits[i];
    }
    return QString::fromLatin1(out, n);
}

// ---------------------------------------------------------------------------
// Patterns

struct Pattern
{
    qsizetype begin = 0; // the number field is [begin, end) of the pattern
    qsizetype end = 0;
    bool alwaysSign = false;
    std::int64_t minInteger = 0; // forced integer digits
    std::int64_t decimals = 0; // decimal places
    std::int64_t minDecimals = 0; // decimals written even when zero
    bool scientific = false;
    char exponentLetter = 'e';
    bool exponentAlwaysSign = false;
    std::int64_t minExponentDigits = 1;
};

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

// Finds the number field; false when the pattern has none.
bool parsePattern(QStringView text, Pattern &pattern)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n
           && !(isPlaceholder(text[i])
                || (text[i] == u'.' && i + 1 < n && isPlaceholder(text[i + 1]))))
        ++i;
    if (i == n)
        return false;

    pattern.begin = i;
    if (i > 0 && (text[i - 1] == u'+' || text[i - 1] == u'-')) {
        pattern.begin = i - 1;
        pattern.alwaysSign = text[i - 1] == u'+';
    }

    qsizetype firstZero = -1;
    while (i < n && isPlaceholder(text[i])) {
        if (firstZero < 0 && text[i] == u'0')
            firstZero = i;
        ++i;
    }
    if (firstZero >= 0)
        pattern.minInteger = i - firstZero;

    if (i + 1 < n && text[i] == u'.' && isPlaceholder(text[i + 1])) {
        ++i;
        while (i < n && isPlaceholder(text[i])) {
            ++pattern.decimals;
            if (text[i] == u'0')
                pattern.minDecimals = pattern.decimals;
            ++i;
        }
    }

    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        pattern.scientific = true;
        pattern.exponentLetter = text[i] == u'E' ? 'E' : 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            pattern.exponentAlwaysSign = text[i] == u'+';
            ++i;
        }
        std::int64_t zeros = 0;
        while (i < n && isPlaceholder(text[i])) {
            if (text[i] == u'0')
                ++zeros;
            ++i;
        }
        if (zeros > 1)
            pattern.minExponentDigits = zeros;
    }
    pattern.end = i;
    return true;
}

// Keeps the first `keep` significant digits of d, rounding half away from
// zero on the decimal digits. keep = 0 rounds at the place just above the
// first digit (0.0006 to three decimals becomes 0.001), keep < 0 above that.
// Returns false when the value becomes zero.
bool roundDigits(Decimal &d, std::int64_t keep)
{
    if (keep >= d.count)
        return true;
    if (keep < 0)
        return false;
    const bool up = d.digits[keep] >= '5';
    d.count = static_cast<int>(keep);
    if (!up) {
        while (d.count > 0 && d.digits[d.count - 1] == '0')
            --d.count;
        return d.count > 0;
    }
    // Add one unit in the last kept place; a carry through every digit turns
    // 99.9 into 100 (one digit, exponent one higher).
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9')
        --i;
    if (i < 0) {
        d.digits[0] = '1';
        d.count = 1;
        ++d.exponent;
        return true;
    }
    ++d.digits[i];
    d.count = i + 1;
    return true;
}

char digitAt(const Decimal &d, std::int64_t index)
{
    return index >= 0 && index < d.count ? d.digits[index] : '0';
}

// The decimals of the field: forced places always, the rest up to the last
// nonzero digit.
void appendDecimals(std::string &out, const Decimal &d, bool zero, std::int64_t firstIndex,
                    const Pattern &pattern)
{
    std::int64_t shown = pattern.decimals;
    while (shown > pattern.minDecimals && (zero || digitAt(d, firstIndex + shown - 1) == '0'))
        --shown;
    if (shown == 0)
        return;
    out += '.';
    for (std::int64_t j = 0; j < shown; ++j)
        out += zero ? '0' : digitAt(d, firstIndex + j);
}

std::string formatField(double x, const Pattern &pattern)
{
    Decimal d;
    bool zero = x == 0;
    if (!zero) {
        d = shortestDecimal(x);
        // Fixed: keep the digits up to the last decimal place. Scientific:
        // one digit before the point and the decimals after it.
        const std::int64_t keep = pattern.scientific
            ? 1 + pattern.decimals
            : static_cast<std::int64_t>(d.exponent) + 1 + pattern.decimals;
        zero = !roundDigits(d, keep);
    }

    std::string body;
    if (pattern.scientific) {
        if (!zero || pattern.minInteger > 0)
            body += zero ? '0' : d.digits[0];
        appendDecimals(body, d, zero, 1, pattern);
        const int exponent = zero ? 0 : d.exponent;
        body += pattern.exponentLetter;
        if (exponent < 0)
            body += '-';
        else if (pattern.exponentAlwaysSign)
            body += '+';
        const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
        if (pattern.minExponentDigits > static_cast<std::int64_t>(digits.size()))
            body.append(static_cast<std::size_t>(pattern.minExponentDigits) - digits.size(), '0');
        body += digits;
    } else {
        std::string integer;
        if (!zero && d.exponent >= 0) {
            for (std::int64_t i = 0; i <= d.exponent; ++i)
                integer += digitAt(d, i);
        }
        if (pattern.minInteger > static_cast<std::int64_t>(integer.size()))
            body.append(static_cast<std::size_t>(pattern.minInteger) - integer.size(), '0');
        body += integer;
        appendDecimals(body, d, zero, zero ? 0 : static_cast<std::int64_t>(d.exponent) + 1,
                       pattern);
        if (body.empty())
            body.push_back('0'); // "#" of a value below one half: a number never vanishes
    }

    if (!zero && d.negative)
        return '-' + body;
    if (pattern.alwaysSign)
        return '+' + body;
    return body;
}

} // namespace

bool startsWithNumber(const QString &text)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    if (i < n && s[i] == u'.')
        ++i;
    return i < n && isAsciiDigit(s[i].unicode());
}

double Val(const QString &text)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }

    const qsizetype begin = i;
    qsizetype digits = 0;
    while (i < n && isAsciiDigit(s[i].unicode())) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isAsciiDigit(s[i].unicode())) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        if (j < n && isAsciiDigit(s[j].unicode())) {
            while (j < n && isAsciiDigit(s[j].unicode()))
                ++j;
            i = j;
        }
    }

    // Everything in [begin, i) is ASCII; narrow it into a local buffer, or
    // into a heap string for the rare very long text.
    const std::size_t length = static_cast<std::size_t>(i - begin);
    char local[128];
    std::string large;
    char *buffer = local;
    if (length > sizeof local) {
        large.resize(length);
        buffer = large.data();
    }
    for (std::size_t k = 0; k < length; ++k)
        buffer[k] = static_cast<char>(s[begin + static_cast<qsizetype>(k)].unicode());

    const double value = parseUnsigned(buffer, length);
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}

QString Str(double x)
{
    return shortestText(x);
}

QString Str(float x)
{
    return shortestText(x);
}

QString StrSignificant(double x, int digits)
{
    if (!std::isfinite(x)) {
        return Str(x);
    }
    std::array<char, 48> text {};
    std::snprintf(text.data(), text.size(), "%.*e", std::clamp(digits, 1, 17) - 1, x);
    return Str(std::strtod(text.data(), nullptr));
}

QString Format(double x, const QString &pattern)
{
    Pattern field;
    if (!parsePattern(pattern, field))
        return Str(x);

    std::string number;
    if (std::isnan(x))
        number = "nan";
    else if (std::isinf(x))
        number = x < 0 ? "-inf" : "inf";
    else
        number = formatField(x, field);

    QString result;
    result.reserve(pattern.size() + static_cast<qsizetype>(number.size()));
    result += QStringView(pattern).first(field.begin);
    result += QLatin1String(number.data(), static_cast<qsizetype>(number.size()));
    result += QStringView(pattern).sliced(field.end);
    return result;
}
