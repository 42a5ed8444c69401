// Number text: Val, Str and Format.

#include "shell/numtext.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Pins down the conversions between numbers and text: Val reads a number from the start of a text,
// while Str, StrSignificant and Format write one. Tables give exact texts and values for the edge
// cases, and loops over pseudo-random numbers with fixed seeds check general properties the same
// way on each run. Several Str and Format tests judge a text by reading it back through Val, so a
// change in Val can make them fail too. The rest take their reference from printf, strtod or
// std::to_chars, independently of the code under test.
constexpr double dmax = std::numeric_limits<double>::max();
constexpr double dinf = std::numeric_limits<double>::infinity();
constexpr double dnan = std::numeric_limits<double>::quiet_NaN();

QString repeated(const char *unit, int times)
{
    // The unit goes through QLatin1String, so it has to be Latin-1 text; a UTF-8 sequence would
    // come out as several wrong characters. A count of zero gives an empty string.
    QString text;
    for (int i = 0; i < times; ++i)
        text += QLatin1String(unit);
    return text;
}

// Bitwise equality, so that -0 and +0 differ and NaN equals itself.
bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// ---------------------------------------------------------------------------
// Val

struct ValCase
{
    // Decoded as UTF-8 before it reaches Val. The expected value is compared bit for bit, so a 0.0
    // in the table demands a positive zero: "-0" and "-1e-400" fail if the sign survives.
    const char *text;
    double expected;
};

TEST(ValTest, ReadsTheLeadingNumber)
{
    // Two results follow from where the number stops. "-1.5e2x" takes the sign, 1.5 and the
    // exponent 2, then stops at the x, giving -150. "- 5" gives 0 because blanks are skipped only
    // before the sign, not after it. Likewise "\n5" gives 0, as a line feed is not among the
    // skipped blanks.
    const ValCase cases[] = {
        // plain numbers and signs
        {"0", 0.0},
        {"14", 14.0},
        {"-14", -14.0},
        {"+2.5", 2.5},
        {"99", 99.0},
        {"0.1", 0.1},
        {"-9.244", -9.244},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"007", 7.0},
        // exponents
        {"5.702e-10", 5.702e-10},
        {"1E3", 1000.0},
        {"1e+3", 1000.0},
        {"1e-14", 1e-14},
        {"3.4e38", 3.4e38},
        {"1e-45", 1e-45},
        {"-1.5e2x", -150.0},
        // an "e" without exponent digits ends the number before the "e"
        {"1e", 1.0},
        {"2e+", 2.0},
        {"3e-x", 3.0},
        {"4E", 4.0},
        // leading blanks are skipped, anything after the number is ignored
        {"  12", 12.0},
        {"\t\t-3.25", -3.25},
        {" \t 7 apples", 7.0},
        {"12  ", 12.0},
        // a comma ends the number (the C locale; a field's decimal comma is
        // read by the typed-field layer)
        {"1,5", 1.0},
        {"0,05", 0.0},
        {"-0,05 mol/L", 0.0},
        {"1,5e-3", 1.0},
        {"2,5E2", 2.0},
        {" 1,000", 1.0},
        {"12,500", 12.0},
        {"1,000,000", 1.0},
        {"12,345,6", 12.0},
        {"1.5,2", 1.5},
        {"1,5.3", 1.0},
        {",5", 0.0},
        {"1,", 1.0},
        {"1,e5", 1.0},
        {"1,,5", 1.0},
        {"1.2.3", 1.2},
        {"6-7", 6.0},
        {"0x1F", 0.0},
        // texts that do not start with a number
        {"", 0.0},
        {" ", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {"-.", 0.0},
        {"e", 0.0},
        {"e5", 0.0},
        {".e5", 0.0},
        {"abc", 0.0},
        {"- 5", 0.0},
        {"\n5", 0.0},
        {" No answer found.", 0.0},
        // words a user does not type as numbers
        {"nan", 0.0},
        {"NaN", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"infinity", 0.0},
        // zero never comes back negative
        {"-0", 0.0},
        {"-0.000", 0.0},
        {"-0e5", 0.0},
        // out of range: the largest double, or zero / the subnormal
        {"1e400", dmax},
        {"-1e400", -dmax},
        {"1.8e308", dmax},
        {"1.7976931348623157e308", dmax},
        {"1e99999999999999999999", dmax},
        {"-1e99999999999999999999", -dmax},
        {"1e-400", 0.0},
        {"-1e-400", 0.0},
        {"1e-99999999999999999999", 0.0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"0e99999999999999999999", 0.0},
        // long digit strings read exactly
        {"00000000000000000000000000000000000000001", 1.0},
        {"9999999999999999999999999999999999999999", 9999999999999999999999999999999999999999.0},
        {"0.0000000000000000000000000000000000000001", 1e-40},
        {"3.14159265358979323846264338327950288419716939937510",
         3.14159265358979323846264338327950288419716939937510},
        {"123456789012345678901234567890e-20", 1234567890.12345678901234567890},
    };
    for (const ValCase &c : cases) {
        SCOPED_TRACE(c.text);
        const double got = Val(QString::fromUtf8(c.text));
        EXPECT_TRUE(sameBits(got, c.expected)) << "got " << got << ", expected " << c.expected;
    }
}

TEST(ValTest, VeryLongTexts)
{
    // A 1 with 9999 zeros is 10^9999, far above the largest double, so the result is held at dmax
    // instead of becoming infinite.
    EXPECT_EQ(Val(QStringLiteral("1") + repeated("0", 9999)), dmax);
    EXPECT_EQ(Val(QStringLiteral("-") + repeated("7", 10000)), -dmax);
    EXPECT_EQ(Val(repeated("0", 9999) + QStringLiteral("42")), 42.0);
    // The 1 stands in decimal place 9999, so the value is 10^-9999, below the smallest subnormal,
    // and reads as zero.
    EXPECT_EQ(Val(QStringLiteral("0.") + repeated("0", 9998) + QStringLiteral("1")), 0.0);
    // 10^-9999 scaled back by the exponent
    EXPECT_EQ(Val(QStringLiteral("0.") + repeated("0", 9998) + QStringLiteral("1e9999")), 1.0);
    // The digits alone are out of range, but the exponent brings them back: 10^9999 * 10^-9999 =
    // 1. Limiting the mantissa to dmax before applying the exponent would break this case.
    EXPECT_EQ(Val(QStringLiteral("1") + repeated("0", 9999) + QStringLiteral("e-9999")), 1.0);
    EXPECT_EQ(Val(repeated(" ", 10000) + QStringLiteral("3")), 3.0);
    EXPECT_EQ(Val(repeated("abc", 3334)), 0.0);
    EXPECT_EQ(Val(QStringLiteral("2.5") + repeated("x", 10000)), 2.5);
}

TEST(ValTest, OnlyAsciiDigitsCount)
{
    // Arabic-Indic digits, a vulgar fraction, full-width and superscript digits
    for (const char *text : {"١٢٣", "½", "１２", "²", "٣.٥", "−5"}) {
        // The last text begins with the Unicode minus sign U+2212, not the ASCII hyphen, so it
        // counts as no sign and the 5 behind it is not reached.
        SCOPED_TRACE(text);
        EXPECT_EQ(Val(QString::fromUtf8(text)), 0.0);
    }
    EXPECT_EQ(Val(QString::fromUtf8("12١")), 12.0);
    EXPECT_EQ(Val(QString::fromUtf8("4½")), 4.0);

    // Every single UTF-16 unit, alone and after a digit: only 0-9 read as
    // digits, and a unit after "5" leaves 5 unless it continues the number.
    for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
        // The counter is wider than 16 bits on purpose: a 16-bit one would wrap from 0xFFFF to 0
        // and the loop would never end.
        const QChar c(static_cast<char16_t>(u));
        const bool digit = u >= '0' && u <= '9';
        ASSERT_EQ(Val(QString(c)), digit ? static_cast<double>(u - '0') : 0.0) << "unit " << u;
        // For the unit '7' the text is "57", and 50 + 7 is expected. For '.' or 'e' the text is
        // "5." or "5e", which still reads as 5, so these need no special case here.
        const double after = Val(QStringLiteral("5") + c);
        ASSERT_EQ(after, digit ? 50.0 + (u - '0') : 5.0) << "unit " << u;
    }
}

TEST(ValTest, StartsWithNumberAgreesWithVal)
{
    // A text starts with a number exactly when Val reads digits from it:
    // a text whose value is 0 only because it holds none does not.
    struct Case
    {
        const char *text;
        bool number;
    };
    const Case cases[] = {
        {"0", true},       {"  -3e4", true},  {"\t+.5", true},    {".5", true},
        {"7abc", true},    {"", false},       {"   ", false},     {"-", false},
        {".", false},      {"-.", false},     {"e5", false},      {"abc", false},
        {"\u0663", false}, {"\uff11", false}, {"\u22125", false}, {"+-1", false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(startsWithNumber(text), c.number);
        // Only the rows without a number have a known value, namely 0; the other rows check the
        // yes or no answer alone.
        if (!c.number) {
            EXPECT_EQ(Val(text), 0.0);
        }
    }
}

TEST(ValTest, IgnoresTheDefaultLocale)
{
    // A default-constructed QLocale takes the current default, so this keeps what has to be put
    // back. The default is shared by the whole process, and the checks below are EXPECT rather
    // than ASSERT: a failing ASSERT would return before the last line and leave German set for the
    // tests that follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Val(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(Val(QStringLiteral("1,5")), 1.0);
    EXPECT_EQ(Str(1.5).toStdString(), "1.5");
    EXPECT_EQ(Format(1234.5, QStringLiteral("0.000")).toStdString(), "1234.500");
    QLocale::setDefault(saved);
}

TEST(ValTest, HostileTextsGiveFiniteNumbers)
{
    // Only finiteness is asked of these, so the table needs no expected values. Texts such as
    // "1e400", "nan" and "inf" are the ones that a plain conversion could turn into a non-finite
    // number.
    const char *texts[]
        = {"",    " ",   "-",   ".",     "e",     "1e",  "1e400", "-1e400",       "1e-400", "nan",
           "inf", "-0",  "0",   "1,5",   "١٢٣",   "½",   "1e-45", "3.4e38",       "-14",    "99",
           "abc", "+-1", "--1", "1e+-5", "1e5e5", "..1", "+.e",   "\xef\xbf\xbd", "1\x7f"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(std::isfinite(Val(QString::fromUtf8(text))));
    }
    EXPECT_TRUE(std::isfinite(Val(repeated("9", 10000))));
    // unpaired surrogates
    EXPECT_EQ(Val(QString(QChar(0xD800)) + QStringLiteral("1")), 0.0);
    // A lone low surrogate after a digit ends the number like any other foreign character.
    EXPECT_EQ(Val(QStringLiteral("1") + QChar(0xDC00)), 1.0);
}

// ---------------------------------------------------------------------------
// Str

TEST(StrTest, ExactTexts)
{
    struct DoubleCase
    {
        double x;
        const char *text;
    };
    // The texts hold the fewest digits that read back as the same double: 0.1 + 0.2 is not the
    // double 0.1 + 0.2 would suggest on paper and needs all 17. The rows also fix where the
    // notation changes, 1e15 written out but 1e16 as "1e+16", 0.0001 plain but 0.00001 as "1e-5",
    // and that exponents are not padded. Neither zero nor NaN shows a minus.
    const DoubleCase doubles[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {14.0, "14"},
        {-14.0, "-14"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.5, "1.5"},
        {-9.244, "-9.244"},
        {5.702e-10, "5.702e-10"},
        {1e-14, "1e-14"},
        {0.0001, "0.0001"},
        {0.00001, "1e-5"},
        {-0.000012, "-1.2e-5"},
        {123456.789, "123456.789"},
        {1e15, "1000000000000000"},
        {1e16, "1e+16"},
        {1.5e20, "1.5e+20"},
        {dmax, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {dinf, "inf"},
        {-dinf, "-inf"},
        {dnan, "nan"},
        {-dnan, "nan"},
    };
    for (const DoubleCase &c : doubles)
        EXPECT_EQ(Str(c.x).toStdString(), c.text);

    struct FloatCase
    {
        float x;
        const char *text;
    };
    // A float must be written with the digits a float needs. Widened to double first, 0.1f would
    // come out as 0.10000000149011612 instead of "0.1".
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {-0.0f, "0"},
        {1.0f / 3.0f, "0.33333334"},
        {5.702e-10f, "5.702e-10"},
        {16777216.0f, "16777216"},
        {3.4e38f, "3.4e+38"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const FloatCase &c : floats)
        EXPECT_EQ(Str(c.x).toStdString(), c.text);

    EXPECT_EQ(Str(std::int64_t {14}).toStdString(), "14");
    EXPECT_EQ(Str(14).toStdString(), "14");
    EXPECT_EQ(Str(std::int64_t {-3}).toStdString(), "-3");
    EXPECT_EQ(Str(std::int64_t {0}).toStdString(), "0");
    // The smallest 64-bit value has no positive counterpart, so code that negates first and then
    // writes digits would overflow here. The next line needs the unsigned range, as its value does
    // not fit a signed 64-bit integer.
    EXPECT_EQ(Str(std::numeric_limits<std::int64_t>::min()).toStdString(), "-9223372036854775808");
    EXPECT_EQ(Str(std::numeric_limits<std::uint64_t>::max()).toStdString(), "18446744073709551615");
    // Character and bool types have to be written as numbers: 200 must not become the character
    // with that code, nor true a word.
    EXPECT_EQ(Str(static_cast<unsigned char>(200)).toStdString(), "200");
    EXPECT_EQ(Str(true).toStdString(), "1");
}

// Values over every decade of the type, at a few mantissas, plus the extremes.
template<typename F> std::vector<F> decadeValues(int lowest, int highest)
{
    std::vector<F> values;
    const long double mantissas[] = {1.0L, 1.2345678901234567890L, 3.14159265358979323846L,
                                     5.0L, 9.9999999999999999L,    7.000000000000001L};
    for (int e = lowest; e <= highest; ++e) {
        for (long double m : mantissas) {
            // The product is formed in long double and then rounded to F, so at the ends of the
            // range it can become infinite or zero.
            const F v = static_cast<F>(m * std::pow(10.0L, e));
            // Drops what left the range. For doubles, 3.14e308 overflows and is skipped; for
            // floats, 1e-46 rounds to zero and is skipped, while 9.99e-46 is more than half the
            // smallest subnormal and stays. Zero must stay out for another reason too: its
            // negative is written as "0" and would not read back bit for bit.
            if (std::isfinite(v) && v != 0) {
                values.push_back(v);
                values.push_back(-v);
            }
        }
    }
    using L = std::numeric_limits<F>;
    // Besides the limits these are the neighbours where shortest digits are hardest to get right:
    // the float or double just above 1, and the largest subnormal, just below the smallest normal
    // value.
    for (F v : {L::max(), L::min(), L::denorm_min(), L::epsilon(), F(1) + L::epsilon(),
                std::nextafter(L::min(), F(0))}) {
        values.push_back(v);
        values.push_back(-v);
    }
    return values;
}

TEST(StrTest, DoublesReadBackExactly)
{
    std::vector<double> values = decadeValues<double>(-324, 308);
    std::mt19937_64 random(20240611);
    while (values.size() < 200000) {
        // Random bit patterns spread over all exponents, where a uniform distribution over a range
        // would give almost only large magnitudes. Patterns with infinity or NaN are skipped, and
        // the while loop replaces them so that the count is still reached.
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (double v : values) {
        const QString text = Str(v);
        ASSERT_TRUE(sameBits(Val(text), v)) << text.toStdString();
    }
}

TEST(StrTest, FloatsReadBackExactly)
{
    std::vector<float> values = decadeValues<float>(-46, 38);
    std::mt19937 random(20240611);
    while (values.size() < 200000) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes,
        // hence the cast first.
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (float v : values) {
        const QString text = Str(v);
        // Val returns a double, so the text is rounded twice, to double and then to float. The
        // digits from Str must be enough for that path to land on the same float.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(Val(text))),
                  std::bit_cast<std::uint32_t>(v))
            << text.toStdString();
    }
}

// The number of significant digits in a Str text.
int significantDigits(const QString &text)
{
    int digits = 0;
    bool leading = true;
    for (QChar c : text) {
        // Digits of the exponent do not count: "5.702e-10" has four significant digits.
        if (c == u'e')
            break;
        if (!c.isDigit())
            continue;
        // Zeros before the first other digit only place the point, so "0.0012" has two digits.
        // Once a digit has counted, zeros count as well: "1.05" has three.
        if (leading && c == u'0')
            continue;
        leading = false;
        ++digits;
    }
    // trailing zeros of an integer text such as "100" are not significant
    if (!text.contains(u'.') && !text.contains(u'e')) {
        // "100" was counted as three digits and comes down to one. Stopping before index 0 keeps
        // the text "0" at zero digits instead of going negative.
        for (qsizetype i = text.size() - 1; i > 0 && text[i] == u'0'; --i)
            --digits;
    }
    return digits;
}

TEST(StrTest, UsesNoMoreDigitsThanNeeded)
{
    // The fewest digits that read back, found with printf and strtod.
    std::mt19937_64 random(7);
    for (int n = 0; n < 5000; ++n) {
        const double v = std::bit_cast<double>(random());
        if (!std::isfinite(v) || v == 0)
            continue;
        // Seventeen significant digits are enough to read back any double, so this is the value
        // left if no shorter text does.
        int fewest = 17;
        for (int p = 1; p <= 17; ++p) {
            char buffer[64];
            // The precision of %e counts decimals after the first digit, so p - 1 gives p
            // significant digits. Trying p upwards makes the first text that reads back the
            // shortest.
            std::snprintf(buffer, sizeof buffer, "%.*e", p - 1, v);
            if (std::strtod(buffer, nullptr) == v) {
                fewest = p;
                break;
            }
        }
        ASSERT_EQ(significantDigits(Str(v)), fewest) << Str(v).toStdString();
    }
    // The limit is 6 because 123.456f needs that many. A float widened to double on the way would
    // need far more and fail here.
    for (float f : {0.1f, 0.2f, 1.1f, 3.3f, 1e-7f, 123.456f})
        EXPECT_LE(significantDigits(Str(f)), 6) << Str(f).toStdString();
}

// ---------------------------------------------------------------------------
// Format

struct FormatCase
{
    double x;
    const char *pattern;
    const char *expected;
};

void checkFormats(const std::vector<FormatCase> &cases)
{
    // EXPECT lets the loop go on after a failing row, so one run reports all the wrong patterns of
    // a table; the message carries the value and the pattern.
    for (const FormatCase &c : cases) {
        const QString got = Format(c.x, QString::fromUtf8(c.pattern));
        EXPECT_EQ(got.toStdString(), c.expected)
            << "Format(" << c.x << ", \"" << c.pattern << "\")";
    }
}

TEST(FormatTest, PatternsOfTheWindowsAndRecords)
{
    // A leading "+" in the pattern writes a sign for any value, a leading "-" writes one only for
    // negative values, and without either a negative value still gets its minus. The number of "#"
    // does not limit the integer digits: 123.4 with "+##.000" keeps all three. With a trailing "e"
    // the value is scaled to one digit before the point, so 0.05 becomes 5.00 with exponent -2.
    checkFormats({
        // records: three decimals, sign by the pattern's first character
        {2.5, "-0.000", "2.500"},
        {-0.25, "-0.000", "-0.250"},
        {7.2, "-0.000", "7.200"},
        {3.5, "-0.000", "3.500"},
        {2.5, "+0.000", "+2.500"},
        {-0.25, "+0.000", "-0.250"},
        {0.0, "+0.000", "+0.000"},
        {2.5, "0.000", "2.500"},
        {0.25, "0.000", "0.250"},
        {-1.25, "0.000", "-1.250"},
        {1234567.1234, "0.000", "1234567.123"},
        // plot labels: sign always, no leading zero
        {1.5, "+##.000", "+1.500"},
        {0.25, "+##.000", "+.250"},
        {-0.25, "+##.000", "-.250"},
        {-12.3456, "+##.000", "-12.346"},
        {123.4, "+##.000", "+123.400"},
        // pH texts: minus only when negative, no leading zero
        {0.25, "-##.000", ".250"},
        {7.0, "-##.000", "7.000"},
        {14.0, "-##.000", "14.000"},
        {-1.5, "-##.000", "-1.500"},
        {123.4567, "-##.000", "123.457"},
        // charges
        {2.0, "+#", "+2"},
        {-3.0, "+#", "-3"},
        {1.0, "+#", "+1"},
        {-1.0, "+#", "-1"},
        {12.0, "+#", "+12"},
        // fraction axis
        {1.0, "0.0", "1.0"},
        {0.5, "0.0", "0.5"},
        {0.0, "0.0", "0.0"},
        {-2.25, "0.0", "-2.3"},
        // concentration labels
        {0.1, "#.00e", "1.00e-1"},
        {0.05, "#.00e", "5.00e-2"},
        {1.0, "#.00e", "1.00e0"},
        {0.000316227766, "#.00e", "3.16e-4"},
        {2.5e-10, "#.00e", "2.50e-10"},
        {12.0, "#.00e", "1.20e1"},
    });
}

TEST(FormatTest, FractionAxisLabels)
{
    // 1 - k/10 for k = 0..10 as the axis computes it
    const char *expected[]
        = {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0.0"};
    // The subtraction is not exact: 1 - 0.9 gives 0.09999999999999998, which must still be
    // labelled "0.1". At k = 10 the result is exactly zero and shows "0.0".
    for (int k = 0; k <= 10; ++k)
        EXPECT_EQ(Format(1 - k / 10.0, QStringLiteral("0.0")).toStdString(), expected[k]) << k;
}

TEST(FormatTest, ConcentrationLabelsOfHalfDecades)
{
    // B(j) = 10^(-(j-1)/2): 1, 0.316, 0.1, 0.0316, ... 1e-7
    for (int j = 1; j <= 15; ++j) {
        const double b = std::pow(10.0, -(j - 1) / 2.0);
        // Odd j gives a whole power of ten: j = 3 is 10^-1, "1.00e-1". Even j lies half a decade
        // lower: j = 4 is 10^-1.5 = 0.0316, "3.16e-2", and the exponent is j / 2.
        const std::string expected = j % 2 == 1 ? "1.00e" + std::to_string(-(j - 1) / 2)
                                                : "3.16e-" + std::to_string(j / 2);
        EXPECT_EQ(Format(b, QStringLiteral("#.00e")).toStdString(), expected) << j;
    }
}

TEST(FormatTest, RoundsHalfAwayFromZeroOnTheShownDecimals)
{
    // Rounding works on the shortest decimal text, not on the exact binary value. The double 2.675
    // is slightly below 2.675, yet its text is a tie and goes up to 2.68. A carry can run through
    // the number: 9.9995 becomes "10.000", and 9.995e-3 becomes 10.00e-3, which has to be rescaled
    // to "1.00e-2".
    checkFormats({
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {2.675, "0.00", "2.68"}, // the double lies just below 2.675
        {-2.675, "0.00", "-2.68"},
        {1.005, "0.00", "1.01"}, // also just below
        {1.0005, "0.000", "1.001"},
        {0.0005, "0.000", "0.001"},
        {-0.0005, "-0.000", "-0.001"},
        {0.00049999, "0.000", "0.000"},
        {0.0006, "0.000", "0.001"},
        {0.05, "0.0", "0.1"},
        {0.25, "0.0", "0.3"},
        {0.35, "0.0", "0.4"},
        {0.45, "0.0", "0.5"},
        {-0.45, "0.0", "-0.5"},
        {9.9995, "0.000", "10.000"},
        {99.95, "-##.0", "100.0"},
        {0.9995, "-##.000", "1.000"},
        {-0.9995, "+##.000", "-1.000"},
        {2.5, "+#", "+3"},
        {-2.5, "+#", "-3"},
        {0.5, "+#", "+1"},
        {1.5, "0", "2"},
        {1.235e-5, "#.00e", "1.24e-5"},
        {9.995e-3, "#.00e", "1.00e-2"},
        {9.994e-3, "#.00e", "9.99e-3"},
        {-9.995, "#.00e", "-1.00e1"},
        // A single is widened to double before the pattern sees it, so its
        // binary error shows: 2.675f is 2.67499995...
        {static_cast<double>(2.675f), "0.00", "2.67"},
    });
}

TEST(FormatTest, ValuesThatRoundToZeroShowNoMinus)
{
    // The sign is decided after rounding: -0.0004 has only zeros left at three places and loses
    // its minus. A "+" pattern then shows plus, as for a true zero. In exponent form zero has no
    // leading digit to scale by, so its exponent is 0.
    checkFormats({
        {-0.0, "0.000", "0.000"},
        {-0.0, "-0.000", "0.000"},
        {-0.0, "+0.000", "+0.000"},
        {-0.0004, "0.000", "0.000"},
        {-0.0004, "-0.000", "0.000"},
        {-0.0004, "+0.000", "+0.000"},
        {-0.0004, "-##.000", ".000"},
        {-0.0004, "+##.000", "+.000"},
        {-0.04, "0.0", "0.0"},
        {-1e-300, "0.000", "0.000"},
        {-std::numeric_limits<double>::denorm_min(), "+0.000", "+0.000"},
        {-0.4, "+#", "+0"},
        {-0.0, "#.00e", ".00e0"},
        {0.0, "0.00e+00", "0.00e+00"},
    });
}

TEST(FormatTest, PlacesSignsAndLiterals)
{
    // The field is the first run of placeholders with its own sign, point and exponent; the rest
    // is copied. In "a.b#.0c" the field is "#.0", so 0.25 rounds to 0.3, loses its zero and gives
    // "a.b.3c". In "0,0" the comma ends the field, so 1.5 becomes 2 and ",0" follows. In "-+0"
    // only the "+" next to the field is its sign. After the "e", a "+" shows the exponent's sign
    // in any case, a "-" only when negative, and zeros set the least number of digits.
    checkFormats({
        // "#" drops a leading zero, "0" forces digits
        {0.5, "#.00", ".50"},
        {0.5, "0.00", "0.50"},
        {5.0, "00.0", "05.0"},
        {5.0, "000", "005"},
        {1234.0, "00", "1234"},
        {0.2, "#", "0"},
        {0.0, "#", "0"},
        {0.0, "#.00", ".00"},
        {1234.56, "##0.0", "1234.6"},
        {0.04, "##0.0", "0.0"},
        // "#" decimals drop trailing zeros, the point goes with them
        {1.0, "#.##", "1"},
        {1.5, "#.##", "1.5"},
        {1.256, "#.##", "1.26"},
        {0.001, "#.##", "0"},
        {2.0, "0.0#", "2.0"},
        {2.25, "0.0#", "2.25"},
        // signs
        {3.0, "+0", "+3"},
        {-3.0, "-0", "-3"},
        {3.0, "-0", "3"},
        {0.5, "+.00", "+.50"},
        // exponents
        {12345.0, "0.00e+00", "1.23e+04"},
        {12345.0, "0.00E+0", "1.23E+4"},
        {0.00012345, "0.00e-00", "1.23e-04"},
        {12345.0, "0.00e-", "1.23e4"},
        {12345.0, "0e", "1e4"},
        {-0.000123, "#.00e", "-1.23e-4"},
        {1e300, "#.00e", "1.00e300"},
        {-1e-300, "#.00e", "-1.00e-300"},
        // the shortest text of the smallest subnormal is 5e-324
        {std::numeric_limits<double>::denorm_min(), "#.00e", "5.00e-324"},
        {dmax, "#.00e+", "1.80e+308"},
        {1.0, "#.00e+", "1.00e+0"},
        // literals stand as they are, only the first field counts
        {1.234, "x = 0.00 M", "x = 1.23 M"},
        {-1.234, "[0.0]", "[-1.2]"},
        {2.0, "0.0 of 0.0", "2.0 of 0.0"},
        {7.0, "pH 0. ", "pH 7. "},
        {0.25, "a.b#.0c", "a.b.3c"},
        {3.0, "-+0", "-+3"},
        {1.5, "0.0%", "1.5%"},
        {1.5, "0,0", "2,0"},
        {1.5, "1e0.0", "1e1.5"},
    });
}

TEST(FormatTest, LargeAndTinyValuesInFixedPlaces)
{
    // Places beyond the shortest digits are filled with zeros. The exact binary value of 1e308
    // would show other digits, so this fails if the value is expanded exactly.
    const QString big = Format(1e308, QStringLiteral("0.000"));
    EXPECT_EQ(big, QStringLiteral("1") + repeated("0", 308) + QStringLiteral(".000"));
    EXPECT_EQ(Format(1e22, QStringLiteral("0")).toStdString(), "10000000000000000000000");
    // One minus sign, 309 integer digits, then the point with three decimals: 314 characters.
    EXPECT_EQ(Format(-dmax, QStringLiteral("-##.000")).size(), 1 + 309 + 4);
    EXPECT_EQ(Format(1.5e-300, QStringLiteral("0.000")).toStdString(), "0.000");
    EXPECT_EQ(Format(0.123456789, QStringLiteral("0.") + repeated("0", 20)).toStdString(),
              "0.12345678900000000000");
}

TEST(FormatTest, NonFiniteValues)
{
    // The word replaces the field and takes no sign from the pattern, so "+0.000" gives "inf" and
    // not "+inf". The literals around a field stay, as the last check shows.
    const char *patterns[]
        = {"0.0", "0.000", "-0.000", "+0.000", "-##.000", "+##.000", "+#", "#.00e", "0.00e+00", ""};
    for (const char *pattern : patterns) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(Format(dinf, QLatin1String(pattern)).toStdString(), "inf");
        EXPECT_EQ(Format(-dinf, QLatin1String(pattern)).toStdString(), "-inf");
        EXPECT_EQ(Format(dnan, QLatin1String(pattern)).toStdString(), "nan");
        EXPECT_EQ(Format(-dnan, QLatin1String(pattern)).toStdString(), "nan");
    }
    EXPECT_EQ(Format(dinf, QStringLiteral("x = 0.0 M")).toStdString(), "x = inf M");
}

TEST(FormatTest, PatternWithoutFieldGivesStr)
{
    // Without a "0" or "#" there is no field, and the pattern is dropped with its literals: 0.1
    // with "abc" gives "0.1". "1e5" belongs here too, as its digits are not placeholders.
    for (double x : {0.0, -0.0, 0.1, -14.0, 5.702e-10, 1.5e20, dinf, dnan}) {
        for (const char *pattern : {"", "abc", ".", "+", "-", "e", "E+", "+.", ". x", "1e5"}) {
            EXPECT_EQ(Format(x, QLatin1String(pattern)).toStdString(), Str(x).toStdString())
                << pattern << " " << x;
        }
    }
}

// Reference texts from std::to_chars, which rounds the exact binary value;
// they agree with rounding the shortest decimal whenever the value is not
// within a hair of a tie, so cases near a tie are skipped.
bool nearTie(const std::string &tail)
{
    // The tail holds the digits after the last one kept, and rfind with position 0 tests only its
    // beginning. Tails starting 4999 or 5000 are left out, since there the two ways of rounding
    // may differ.
    return tail.rfind("4999", 0) == 0 || tail.rfind("5000", 0) == 0;
}

TEST(FormatTest, AgreesWithCorrectRoundingAwayFromTies)
{
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> decade(-7.0, 7.0);
    std::uniform_real_distribution<double> linear(-20.0, 20.0);
    int checked = 0;
    for (int n = 0; n < 20000; ++n) {
        // Odd n draws evenly from -20 to 20, even n evenly over the decades from 1e-7 to 1e7, so
        // small and large magnitudes both occur.
        double x = n % 2 ? linear(random) : std::pow(10.0, decade(random));
        if (n % 3 == 0)
            x = -x;
        char buffer[512];

        // fixed places
        for (int places : {1, 3}) {
            // Eight places more than needed are printed, and those last eight characters are the
            // tail that rounding removes. For one place, 2.250000010 has the tail 50000010 and is
            // skipped.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed,
                                     places + 8)
                           .ptr;
            if (nearTie(std::string(end - 8, end)))
                continue;
            end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, places)
                      .ptr;
            std::string reference(buffer, end);
            // to_chars keeps the minus of a value that rounds to zero, as in "-0.0", but Format
            // drops it, so the reference is adjusted.
            if (reference.find_first_not_of("-0.") == std::string::npos && reference[0] == '-')
                reference.erase(0, 1); // rounds to zero: no minus
            const std::string zeros = places == 1 ? "0.0" : "0.000";
            ASSERT_EQ(Format(x, QString::fromStdString(zeros)).toStdString(), reference) << x;
            ASSERT_EQ(Format(x, QString::fromStdString("-" + zeros)).toStdString(), reference) << x;
            const std::string plus = reference[0] == '-' ? reference : "+" + reference;
            ASSERT_EQ(Format(x, QString::fromStdString("+" + zeros)).toStdString(), plus) << x;
            std::string hashes = reference;
            const auto point = hashes.find('.');
            // Removes the zero before the point only if it is the whole integer part: "0.250"
            // becomes ".250" and "-0.250" becomes "-.250", while "10.500" stays. Testing point ==
            // 1 first avoids reading before the start of the string.
            if (point >= 1 && hashes[point - 1] == '0' && (point == 1 || hashes[point - 2] == '-'))
                hashes.erase(point - 1, 1);
            ASSERT_EQ(
                Format(x, QString::fromStdString(places == 1 ? "-##.0" : "-##.000")).toStdString(),
                hashes)
                << x;
            ++checked;
        }

        // scientific, two decimals: "3.16e-04" becomes "3.16e-4"
        auto end
            = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 12)
                  .ptr;
        const std::string wide(buffer, end);
        const auto e = wide.find('e');
        const auto mantissaStart = wide[0] == '-' ? 1u : 0u;
        // Skips the sign if there is one and the four characters "d.dd" that are kept; what
        // remains up to the "e" is the ten digits that rounding removes.
        if (nearTie(wide.substr(mantissaStart + 4, e - mantissaStart - 4)))
            continue;
        end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 2)
                  .ptr;
        std::string reference(buffer, end);
        const auto letter = reference.find('e');
        // Reading the exponent as an integer drops its plus sign and padding: "-04" becomes "-4"
        // and "+02" becomes "2", as the pattern without exponent placeholders writes it.
        const int exponent = std::atoi(reference.c_str() + letter + 1);
        reference = reference.substr(0, letter + 1) + std::to_string(exponent);
        ASSERT_EQ(Format(x, QStringLiteral("#.00e")).toStdString(), reference) << x;
    }
    // At most 40000 comparisons are possible. The bound makes sure that skipping near ties does
    // not quietly empty the test.
    EXPECT_GT(checked, 30000);
}

TEST(FormatTest, FixedTextsReadBackWithinHalfAPlace)
{
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> decade(-6.0, 9.0);
    const char *signs[] = {"", "-", "+"};
    const char *integers[] = {"", "#", "0", "##", "#0", "00"};
    for (int n = 0; n < 3000; ++n) {
        const double x = (n % 2 ? -1 : 1) * std::pow(10.0, decade(random));
        for (const char *sign : signs) {
            for (const char *integer : integers) {
                for (int places = 0; places <= 6; ++places) {
                    std::string pattern = std::string(sign) + integer;
                    if (places > 0)
                        pattern.append(".").append(static_cast<std::size_t>(places), '0');
                    // With no integer placeholder and no places the pattern is empty or a bare
                    // sign, so Format would give the Str text and the tolerance would not apply.
                    if (pattern.find_first_of("0#") == std::string::npos)
                        continue;
                    const QString text = Format(x, QString::fromStdString(pattern));
                    const double back = Val(text);
                    // The first term is half a unit of the last place shown, 0.005 for two places,
                    // with a little slack for ties. The second allows for floating-point error in
                    // large values.
                    ASSERT_NEAR(back, x,
                                0.5 * std::pow(10.0, -places) * (1 + 1e-9) + 1e-9 * std::abs(x))
                        << pattern << " " << x << " -> " << text.toStdString();
                }
            }
        }
    }
}

TEST(FormatTest, HostilePatternsAndValues)
{
    std::vector<QString> patterns = {
        "",      " ",   ".",    "..",   "+",     "-",     "+-",     "e",     "E",    "0e",  "0.e",
        "#e+",   "..0", "0..0", "eeee", "+.",    "0.0.0", "#.00e-", "0e+#0", "##",   "0.#", "\\0",
        "\"0\"", "0;0", "%",    "0%",   "1e400", "nan",   "½",      "١٢٣",   "0\n0", "\t#",
    };
    patterns.push_back(repeated("0", 10000));
    patterns.push_back(QStringLiteral("0.") + repeated("#", 10000));
    patterns.push_back(QStringLiteral("#.00e") + repeated("0", 10000));
    patterns.push_back(repeated("+-.e#0x", 1500));
    std::mt19937 random(3);
    const char alphabet[] = "0#.+-eE x";
    for (int n = 0; n < 500; ++n) {
        QString pattern;
        const int length = static_cast<int>(random() % 12);
        // The size of the array includes its terminating zero, so one is subtracted to keep that
        // out of the patterns. Lengths run from 0 to 11, so empty patterns occur as well.
        for (int i = 0; i < length; ++i)
            pattern += QLatin1Char(alphabet[random() % (sizeof alphabet - 1)]);
        patterns.push_back(pattern);
    }

    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.5,
                             -0.5,
                             1e-300,
                             -1e300,
                             dmax,
                             -dmax,
                             std::numeric_limits<double>::denorm_min(),
                             dinf,
                             -dinf,
                             dnan,
                             9.5,
                             0.95,
                             99.99999,
                             1e22};
    for (const QString &pattern : patterns) {
        for (double x : values) {
            const QString text = Format(x, pattern);
            // The one demand on these patterns is a non-empty text. The message cuts the pattern
            // to 40 characters because some are 10000 or longer.
            ASSERT_FALSE(text.isEmpty()) << pattern.left(40).toStdString() << " " << x;
        }
    }
}

} // namespace

TEST(StrTest, SignificantDigits)
{
    // The value is rounded to the given digits and written in the shortest form, so trailing zeros
    // go: 2.0e-4f widened is 0.000199999995, which at seven digits becomes 2e-10 after the
    // scaling. Digits cut before the point turn into zeros, as in "-123000". Counts outside 1 to
    // 17 are brought to the nearer limit.
    const struct
    {
        double x;
        int digits;
        const char *text;
    } cases[] = {
        {static_cast<double>(2.0e-4f) * 1e-6, 7, "2e-10"}, // a single's rounding hidden
        {1.9952623149688797e-8, 7, "1.995262e-8"},
        {0.01, 7, "0.01"},
        {0.9982461234, 4, "0.9982"},
        {-123456.789, 3, "-123000"},
        {0.0, 7, "0"},
        {1.0 / 3.0, 0, "0.3"}, // at least one digit
        {1.0 / 3.0, 40, "0.3333333333333333"}, // at most 17
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StrSignificant(c.x, c.digits), QString::fromLatin1(c.text)) << c.x;
    }
    // Infinity and NaN have no digits to round, so the text must equal that of Str.
    EXPECT_EQ(StrSignificant(std::numeric_limits<double>::infinity(), 7),
              Str(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(StrSignificant(std::nan(""), 7), Str(std::nan("")));
}
