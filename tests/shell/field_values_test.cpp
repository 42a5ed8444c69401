// The numbers the input windows store from their fields: out-of-range values
// are held at the nearest value the array holds, and said to be limited; one
// rule reads a comma, and a refused text is named with why.

#include "shell/field_values.h"
#include "shell/numtext.h"
#include "support/child_process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char *localeKind = "decimal-mark-of-the-environment";

// A child that reads the decimal mark as the program does at start-up, from
// its environment, and says how it reads "1,500".
int reportDecimalMark(int, char **)
{
    const TypedNumber read(QStringLiteral("1,500"));
    std::printf("%s %s %g\n", systemDecimalMark() == DecimalMark::Comma ? "comma" : "point",
                qPrintable(reasonOf(read.marks())), read.value());
    std::fflush(stdout);
    return 0;
}

[[maybe_unused]] const bool localeRunAdded = addChildRun(localeKind, reportDecimalMark);

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(FieldValues, SinglesAndCharges)
{
    constexpr float singleMax = std::numeric_limits<float>::max();
    EXPECT_EQ(toSingle(0.1), 0.1f);
    EXPECT_EQ(toSingle(1e40), singleMax);
    EXPECT_EQ(toSingle(-1e40), -singleMax);
    EXPECT_EQ(toSingle(nan), 0.0f);

    struct Row
    {
        double typed;
        Integer charge;
    };
    for (const Row r : {Row {2.9, 2}, Row {-1.5, -1}, Row {-0.5, 0}, Row {nan, 0},
                        Row {1e20, 1'000'000'000'000'000}, Row {-inf, -1'000'000'000'000'000}}) {
        EXPECT_EQ(toCharge(r.typed), r.charge) << r.typed;
    }
}

TEST(FieldValues, ConstantsHeldWithinTheirType)
{
    constexpr double doubleMax = std::numeric_limits<double>::max();
    constexpr double doubleTiny = std::numeric_limits<double>::denorm_min();
    struct Row
    {
        double v;
        bool zeroMeansNone;
        double expected;
        bool limited;
    };
    const Row rows[] = {
        {1e16, false, 1e16, false},
        {inf, false, doubleMax, true},
        {-inf, false, -doubleMax, true},
        {0.0, true, 0.0, false},
        {0.0, false, doubleTiny, true}, // 10^v of a log far below the range
        // 10^v of a log just below the normal doubles: a subnormal
        {1e-320, false, doubleTiny, true},
        {std::numeric_limits<double>::min(), false, std::numeric_limits<double>::min(), false},
        // the reader's value for a text beyond the double range
        {doubleMax, true, doubleMax, true},
    };
    for (const Row &r : rows) {
        bool limited = !r.limited;
        EXPECT_EQ(toDoubleConstant(r.v, r.zeroMeansNone, limited), r.expected) << r.v;
        EXPECT_EQ(limited, r.limited) << r.v;
    }

    // The single variant: beyond the single range, or a non-zero value that
    // rounds to zero.
    bool limited = false;
    EXPECT_EQ(toConstant(1e39, true, limited), std::numeric_limits<float>::max());
    EXPECT_TRUE(limited);
    EXPECT_EQ(toConstant(1e-50, true, limited), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(limited);
    EXPECT_EQ(toConstant(0.0, true, limited), 0.0f);
    EXPECT_FALSE(limited);
    EXPECT_EQ(toConstant(1.8e-5, true, limited), 1.8e-5f);
    EXPECT_FALSE(limited);
}

// The bottom of the number range: a number other than zero below the normal
// doubles is out of range, whatever its sign, mark or exponent; zero in any
// form is zero, and written as 0.
TEST(FieldValues, BelowTheNormalDoublesIsOutOfRangeAndZeroIsZero)
{
    for (const char *text : {"4.9e-324", "-4.9e-324", "1e-400", "-1e-400", "2e-308",
                             "2.2250738585072e-308", "0.0001e-305", "4,9e-324", "1e-99999"}) {
        const TypedNumber read(QString::fromLatin1(text), DecimalMark::Comma);
        EXPECT_EQ(read.marks(), Refusal::OutOfRange) << text;
        EXPECT_EQ(read.value(), 0.0) << text;
        EXPECT_EQ(typedText(QString::fromLatin1(text)), QStringLiteral("out of range")) << text;
    }
    for (const char *text : {"0", "0.0", "0e5", "-0", "0e-400", "-0,000e-99999", "+0"}) {
        const TypedNumber read(QString::fromLatin1(text), DecimalMark::Comma);
        EXPECT_EQ(read.marks(), Refusal::None) << text;
        EXPECT_EQ(read.value(), 0.0) << text;
        EXPECT_EQ(read.text(), QStringLiteral("0")) << text;
    }
    const TypedNumber normal(QStringLiteral("2,2250738585072014e-308"), DecimalMark::Comma);
    EXPECT_EQ(normal.marks(), Refusal::None);
    EXPECT_EQ(normal.value(), std::numeric_limits<double>::min());
    EXPECT_EQ(normal.text(), QStringLiteral("2.2250738585072014e-308"));
}

// A text is one number or it is refused whole. The comma follows the
// locale: where decimals are written with a comma, a single comma is the
// decimal mark; where they are written with a point, a comma that may group
// thousands is refused and any other single comma is the decimal mark.
// Each row gives the reading in a point locale and in a comma locale.
TEST(FieldValues, OneNumberOrNoneInEitherLocale)
{
    using R = Refusal;
    struct Row
    {
        const char *typed; // UTF-8
        Refusal pointWhy;
        double pointValue;
        Refusal commaWhy;
        double commaValue;
    };
    const Row rows[] = {
        // decimal commas in either locale
        {"0,100", R::None, 0.1, R::None, 0.1},
        {"-0,250", R::None, -0.25, R::None, -0.25},
        {"1234,567", R::None, 1234.567, R::None, 1234.567},
        {"1,5e-3", R::None, 0.0015, R::None, 0.0015},
        {"2,5E2", R::None, 250.0, R::None, 250.0},
        {"01,500", R::None, 1.5, R::None, 1.5},
        {",5", R::None, 0.5, R::None, 0.5},
        {"1,", R::None, 1.0, R::None, 1.0},
        // commas that may group thousands: refused only in a point locale
        {"1,500", R::GroupingComma, 0.0, R::None, 1.5},
        {"-4,266", R::GroupingComma, 0.0, R::None, -4.266},
        {"12,500", R::GroupingComma, 0.0, R::None, 12.5},
        {"1,358", R::GroupingComma, 0.0, R::None, 1.358},
        {" 1,000 ", R::GroupingComma, 0.0, R::None, 1.0},
        {"1,000e3", R::GroupingComma, 0.0, R::None, 1000.0},
        {"1,000,000", R::GroupingComma, 0.0, R::StrayCommas, 0.0},
        // a point is a decimal mark in either locale
        {"1.500", R::None, 1.5, R::None, 1.5},
        {"-4.757", R::None, -4.757, R::None, -4.757},
        {".5", R::None, 0.5, R::None, 0.5},
        {"5.", R::None, 5.0, R::None, 5.0},
        {"+2", R::None, 2.0, R::None, 2.0},
        {"1e-3", R::None, 0.001, R::None, 0.001},
        {"\t 7 \t", R::None, 7.0, R::None, 7.0},
        // the typographic minus, a leading byte-order mark, no-break spaces around
        {"\xe2\x88\x92"
         "4.76",
         R::None, -4.76, R::None, -4.76},
        {"1e\xe2\x88\x92"
         "3",
         R::None, 0.001, R::None, 0.001},
        {"\xef\xbb\xbf"
         "2.5",
         R::None, 2.5, R::None, 2.5},
        {"\xc2\xa0"
         "3\xc2\xa0",
         R::None, 3.0, R::None, 3.0},
        // empty: taken as 0, each window gives it its meaning
        {"", R::None, 0.0, R::None, 0.0},
        {"   ", R::None, 0.0, R::None, 0.0},
        // refused in every locale
        {"1.000,5", R::MixedMarks, 0.0, R::MixedMarks, 0.0},
        {"1.234,5", R::MixedMarks, 0.0, R::MixedMarks, 0.0},
        {"1,5.3", R::MixedMarks, 0.0, R::MixedMarks, 0.0},
        {"1,000.5", R::MixedMarks, 0.0, R::MixedMarks, 0.0},
        {"12,345,6", R::StrayCommas, 0.0, R::StrayCommas, 0.0},
        {"1,,5", R::StrayCommas, 0.0, R::StrayCommas, 0.0},
        {"1,e5", R::None, 1e5, R::None, 1e5},
        {"1.2.3", R::StrayPoints, 0.0, R::StrayPoints, 0.0},
        {"1.000.000", R::StrayPoints, 0.0, R::StrayPoints, 0.0},
        {"1 000,5", R::GroupedDigits, 0.0, R::GroupedDigits, 0.0},
        {"1'000", R::GroupedDigits, 0.0, R::GroupedDigits, 0.0},
        {"1_000", R::GroupedDigits, 0.0, R::GroupedDigits, 0.0},
        {"1\xc2\xa0"
         "000",
         R::GroupedDigits, 0.0, R::GroupedDigits, 0.0},
        {"abc", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"5x", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"0x1A", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"0,100 mol/L", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"1e", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"1e-", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"-", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {".", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"inf", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"nan", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"--1", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"1 2", R::GroupedDigits, 0.0, R::GroupedDigits, 0.0},
        {"1 mL", R::NotANumber, 0.0, R::NotANumber, 0.0},
        {"\xd9\xa3", R::NotANumber, 0.0, R::NotANumber, 0.0}, // an Arabic-Indic 3
        {"1\x1b[2J", R::Invisible, 0.0, R::Invisible, 0.0},
        {"4\xe2\x80\x8b"
         "5",
         R::Invisible, 0.0, R::Invisible, 0.0}, // zero-width space
        {"\xe2\x80\x8e"
         "5",
         R::Invisible, 0.0, R::Invisible, 0.0}, // left-to-right mark
        {"5\n", R::Invisible, 0.0, R::Invisible, 0.0},
    };
    for (const Row &r : rows) {
        for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
            const bool point = mark == DecimalMark::Point;
            const Refusal why = point ? r.pointWhy : r.commaWhy;
            const double value = point ? r.pointValue : r.commaValue;
            SCOPED_TRACE(std::string(r.typed) + (point ? " (point locale)" : " (comma locale)"));
            setTypedDecimalMark(mark);
            const QString typed = QString::fromUtf8(r.typed);
            const TypedNumber n(typed, mark);
            EXPECT_EQ(n.marks(), why);
            EXPECT_EQ(n.asSingle(), why);
            EXPECT_DOUBLE_EQ(n.value(), value);
            EXPECT_DOUBLE_EQ(fieldValue(typed), value);
            Refusals named;
            const Single kept = 7.0f;
            const Single x = singleOf(typed, QStringLiteral("total acid"), named, kept);
            if (why != R::None) {
                EXPECT_EQ(n.end() < typed.size() || n.text().isEmpty(), true);
                EXPECT_EQ(x, kept);
                EXPECT_EQ(refusalWarning(named), QStringLiteral("total acid: ") + reasonOf(why));
                EXPECT_EQ(refusalOf(typed), reasonOf(why));
                EXPECT_EQ(singleText(typed), reasonOf(why));
                EXPECT_EQ(takenText(typed, QStringLiteral("kept")), QStringLiteral("kept"));
            } else {
                EXPECT_EQ(x, static_cast<Single>(value));
                EXPECT_TRUE(named.isEmpty());
                EXPECT_EQ(singleText(typed), Str(static_cast<Single>(value)));
                // A record writes it in ASCII with a point, and reads back the same.
                const QString written = typedText(typed);
                EXPECT_EQ(Val(written), value);
                for (const QChar c : written) {
                    EXPECT_TRUE(c.unicode() < 128 && c != u',' && c != u' ')
                        << written.toStdString();
                }
            }
        }
    }
    setTypedDecimalMark(DecimalMark::Point);
}

// The words of each refusal, and a value beyond the single range refused as
// out of range whether written with a point or a comma.
TEST(FieldValues, RefusalsAndTheirWords)
{
    EXPECT_EQ(reasonOf(Refusal::None), QString());
    EXPECT_EQ(reasonOf(Refusal::OutOfRange), QStringLiteral("out of range"));
    EXPECT_EQ(reasonOf(Refusal::GroupingComma), QStringLiteral("comma may group thousands"));
    EXPECT_EQ(reasonOf(Refusal::MixedMarks), QStringLiteral("point and comma mixed"));
    EXPECT_EQ(reasonOf(Refusal::StrayCommas), QStringLiteral("too many commas"));
    EXPECT_EQ(reasonOf(Refusal::StrayPoints), QStringLiteral("too many points"));
    EXPECT_EQ(reasonOf(Refusal::GroupedDigits), QStringLiteral("digits grouped"));
    EXPECT_EQ(reasonOf(Refusal::NotANumber), QStringLiteral("not a number"));
    EXPECT_EQ(reasonOf(Refusal::Invisible), QStringLiteral("invisible character"));
    EXPECT_EQ(reasonOf(Refusal::Negative), QStringLiteral("negative"));
    for (const char *typed : {"1e999", "3,5e38", "-1e40", "1e-50", "1,5e-50"}) {
        const TypedNumber n(QString::fromLatin1(typed));
        EXPECT_EQ(n.marks(), Refusal::None) << typed;
        EXPECT_EQ(n.asSingle(), Refusal::OutOfRange) << typed;
        EXPECT_FALSE(n.taken()) << typed;
    }
    // A record writes a taken text with its typed digits, its decimal comma
    // as a point, blanks around it left out.
    for (const auto &[typed, written] :
         {std::pair {"0,100", "0.100"}, std::pair {" -0,250 ", "-0.250"},
          std::pair {"1,5e-3", "1.5e-3"}, std::pair {"+8,82", "+8.82"}, std::pair {"2.5", "2.5"}}) {
        EXPECT_EQ(typedText(QString::fromLatin1(typed)), QString::fromLatin1(written)) << typed;
    }
    // The number ends where the reading stopped, as std::from_chars reports it.
    EXPECT_EQ(TypedNumber(QStringLiteral("5x")).end(), 1);
    EXPECT_EQ(TypedNumber(QStringLiteral("1.5e-3 ")).end(), 6);
    EXPECT_EQ(TypedNumber(QStringLiteral("1e")).end(), 1);
    // A quantity that cannot be below zero.
    Refusals negative;
    EXPECT_EQ(quantityOf(QStringLiteral("-0.01"), QStringLiteral("concentration"), negative, 2.0f),
              2.0f);
    EXPECT_EQ(quantityOf(QStringLiteral("0"), QStringLiteral("area"), negative, 2.0f), 0.0f);
    EXPECT_EQ(quantityOf(QStringLiteral("1,5e-3"), QStringLiteral("area"), negative, 2.0f),
              0.0015f);
    EXPECT_EQ(refusalWarning(negative), QStringLiteral("concentration: negative"));
    // A charge beyond what the fractions count exactly is refused and named.
    Refusals named;
    EXPECT_EQ(chargeOf(QStringLiteral("16777216"), QStringLiteral("charge"), named, 1), 16777216);
    EXPECT_EQ(chargeOf(QStringLiteral("1e12"), QStringLiteral("spectator charge"), named, 1), 1);
    EXPECT_EQ(chargeOf(QStringLiteral("2,500"), QStringLiteral("charge"), named, 1), 1);
    EXPECT_EQ(refusalWarning(named),
              QStringLiteral("spectator charge out of range; charge: comma may group thousands"));
}

// The warning: names out of range first, runs of three or more numbered
// names of one kind closed up, then each field refused for its marks.
TEST(FieldValues, WarningNamesRunsClosedUpAndMarksAfter)
{
    const QString dash(QChar(0x2013));
    const struct
    {
        QStringList names;
        QString text;
    } cases[] = {
        {{}, QString()},
        {{"K4"}, "K4 out of range"},
        {{"K5", "K10"}, "K5, K10 out of range"},
        {{"Kf1", "Kf2"}, "Kf1, Kf2 out of range"},
        {{"K1", "K2", "K3", "K4", "K5", "K6"}, "K1" + dash + "K6 out of range"},
        {{"Ka1", "Ka2", "Ka3", "Kw", "ionic strength"},
         "Ka1" + dash + "Ka3, Kw, ionic strength out of range"},
        // One kind after another: no run crosses kinds or gaps.
        {{"Ka1", "Ka2", "Kb3", "K5", "K6", "K7", "K9"},
         "Ka1, Ka2, Kb3, K5" + dash + "K7, K9 out of range"},
    };
    for (const auto &c : cases) {
        Refusals refused;
        for (const QString &name : c.names) {
            refused.append(name);
        }
        EXPECT_EQ(refusalWarning(refused), c.text) << c.names.join(' ').toStdString();
    }
    Refusals refused;
    refused.append(QStringLiteral("titrant"), Refusal::GroupingComma);
    refused.append(QStringLiteral("total acid"));
    refused.append(QStringLiteral("Ka2"), Refusal::MixedMarks);
    EXPECT_EQ(refusalWarning(refused),
              QStringLiteral("total acid out of range; titrant: comma may group thousands; "
                             "Ka2: point and comma mixed"));
    EXPECT_TRUE(refused.names(QStringLiteral("Ka2")));
    EXPECT_FALSE(refused.names(QStringLiteral("Ka1")));
    EXPECT_EQ((refused + refused).size(), 6);
}

// Every text of up to five characters over digits, comma, point, "e" and
// minus, in both locales, against a second reading of the rule by patterns:
// a finite value, and the refusal and value the rule gives.
TEST(FieldValues, EveryShortTextAgainstPatterns)
{
    // One number: a sign, a body of digits and marks, an exponent, nothing else.
    static const QRegularExpression whole(
        QStringLiteral("^[+-]?([\\d.,]*\\d[\\d.,]*)((?:[eE][+-]?\\d+)?)$"));
    static const QRegularExpression groups(QStringLiteral("^[1-9]\\d{0,2}(,\\d{3})+$"));
    const QString alphabet = QStringLiteral("01,.e-");
    std::vector<QString> texts = {QString()};
    for (int length = 1; length <= 5; ++length) {
        std::vector<QString> longer;
        for (const QString &t : texts) {
            if (t.size() == length - 1) {
                for (const QChar c : alphabet) {
                    longer.push_back(t + c);
                }
            }
        }
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const DecimalMark mark : {DecimalMark::Point, DecimalMark::Comma}) {
        int decimals = 0;
        int grouped = 0;
        int refused = 0;
        for (const QString &t : texts) {
            SCOPED_TRACE(t.toStdString() + (mark == DecimalMark::Point ? " (point)" : " (comma)"));
            const TypedNumber n(t, mark);
            ASSERT_TRUE(std::isfinite(n.value()));
            const QRegularExpressionMatch m = whole.match(t);
            const QString b = m.captured(1);
            const qsizetype commas = b.count(QLatin1Char(','));
            const qsizetype points = b.count(QLatin1Char('.'));
            Refusal why = Refusal::None;
            if (t.isEmpty()) {
                why = Refusal::None;
            } else if (!m.hasMatch()) {
                why = Refusal::NotANumber;
            } else if (commas > 0 && points > 0) {
                why = Refusal::MixedMarks;
            } else if (points > 1) {
                why = Refusal::StrayPoints;
            } else if (mark == DecimalMark::Point && groups.match(b).hasMatch()) {
                why = Refusal::GroupingComma;
                ++grouped;
            } else if (commas > 1) {
                why = Refusal::StrayCommas;
            }
            EXPECT_EQ(n.marks(), why);
            if (why == Refusal::None) {
                QString pointed = t;
                pointed.replace(QLatin1Char(','), QLatin1Char('.'));
                EXPECT_EQ(n.value(), Val(pointed));
                decimals += commas;
            } else {
                EXPECT_EQ(n.value(), 0.0);
                ++refused;
            }
        }
        EXPECT_GT(decimals, 100);
        EXPECT_EQ(grouped > 5, mark == DecimalMark::Point);
        EXPECT_GT(refused, 1000);
    }
}

// The decimal mark is read from the environment as Qt reads it: LC_ALL
// before LC_NUMERIC before LANG.
TEST(FieldValues, DecimalMarkFollowsTheEnvironment)
{
    struct Row
    {
        const char *lcAll;
        const char *lcNumeric;
        const char *lang;
        const char *report;
    };
    const Row rows[] = {
        {"", "", "de_DE.UTF-8", "comma  1.5"},
        {"", "", "fr_FR.UTF-8", "comma  1.5"},
        {"", "", "C.UTF-8", "point comma may group thousands 0"},
        {"", "", "en_GB.UTF-8", "point comma may group thousands 0"},
        {"", "de_DE.UTF-8", "en_US.UTF-8", "comma  1.5"},
        {"C", "de_DE.UTF-8", "de_DE.UTF-8", "point comma may group thousands 0"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.lcAll) + "/" + r.lcNumeric + "/" + r.lang);
        QProcess child;
        setChildRun(child, localeKind);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] :
             {std::pair {"LC_ALL", r.lcAll}, std::pair {"LC_NUMERIC", r.lcNumeric},
              std::pair {"LANG", r.lang}}) {
            env.remove(QString::fromLatin1(name));
            if (*value != 0) {
                env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            }
        }
        child.setProcessEnvironment(env);
        child.start();
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed(),
                  QString::fromLatin1(r.report));
    }
}

} // namespace
