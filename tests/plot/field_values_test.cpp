// The numbers the input windows store from their fields: out-of-range values
// are held at the nearest value the array holds, and said to be limited; a
// comma is read where it cannot group thousands.

#include "plot/field_values.h"
#include "shell/input_window.h"
#include "shell/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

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

} // namespace

// A comma is the decimal point where it cannot group thousands; a text whose
// comma may group them holds no number and is named; a comma anywhere else
// ends the number as the point-only reader does.
TEST(FieldValues, CommaReadsAsDecimalPointOnlyWhereItCannotGroupThousands)
{
    struct Row
    {
        const char *typed;
        bool groups;
        double value;
    };
    const Row rows[] = {
        // decimal commas
        {"2,5", false, 2.5},
        {"0,05", false, 0.05},
        {"1,5e-3", false, 0.0015},
        {"12,5", false, 12.5},
        {"-0,05 mol/L", false, -0.05},
        {"2,5E2", false, 250.0},
        {"12,3456", false, 12.3456},
        {"1234,56", false, 1234.56},
        // digits, then groups of a comma and exactly three digits
        {"1,000", true, 0.0},
        {"12,500", true, 0.0},
        {"2,500", true, 0.0},
        {"1,000,000", true, 0.0},
        {"-2,500", true, 0.0},
        {" 1,000 mL", true, 0.0},
        {"1,000.5", true, 0.0},
        {"1,000e3", true, 0.0},
        {"1234,567", true, 0.0},
        // neither: the number ends at the comma
        {"12,345,6", false, 12.0},
        {"1,,5", false, 1.0},
        {",5", false, 0.0},
        {"1,", false, 1.0},
        {"1,e5", false, 1.0},
        {"1.5,2", false, 1.5},
        {"1,5.3", false, 1.5},
        // no comma
        {"1.5", false, 1.5},
        {"1e999", false, std::numeric_limits<double>::max()},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed);
        const QString typed = QString::fromLatin1(r.typed);
        EXPECT_EQ(groupsThousands(typed), r.groups);
        EXPECT_DOUBLE_EQ(fieldValue(typed), r.value);
        QStringList named;
        const Single kept = 7.0f;
        const Single x = singleOf(typed, QStringLiteral("total acid"), named, kept);
        if (r.groups) {
            EXPECT_EQ(x, kept);
            EXPECT_EQ(InputWindow::outOfRangeWarning(named),
                      QStringLiteral("total acid: comma may group thousands"));
            EXPECT_EQ(refusalOf(typed), QStringLiteral("comma may group thousands"));
        } else if (std::abs(r.value) < 1e30) {
            EXPECT_EQ(x, static_cast<Single>(r.value));
            EXPECT_TRUE(named.isEmpty());
            EXPECT_EQ(singleText(typed), Str(static_cast<Single>(r.value)));
        } else {
            EXPECT_EQ(x, kept);
            EXPECT_EQ(InputWindow::outOfRangeWarning(named),
                      QStringLiteral("total acid out of range"));
            EXPECT_EQ(singleText(typed), QStringLiteral("out of range"));
        }
    }
    // Both kinds in one warning: the ranges first, then the commas.
    QStringList named;
    static_cast<void>(singleOf(QStringLiteral("12,500"), QStringLiteral("titrant"), named));
    static_cast<void>(singleOf(QStringLiteral("1e40"), QStringLiteral("total acid"), named));
    EXPECT_EQ(InputWindow::outOfRangeWarning(named),
              QStringLiteral("total acid out of range; titrant: comma may group thousands"));
}

// Every text of up to five characters over digits, comma, point, "e" and
// minus: a finite value; where the only comma stands between digits before
// any point, the value of the same text with a point there, unless the comma
// may group thousands (then no number).
TEST(FieldValues, EveryShortTextWithCommas)
{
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
    int commas = 0;
    int groups = 0;
    for (const QString &t : texts) {
        const double x = fieldValue(t);
        ASSERT_TRUE(std::isfinite(x)) << t.toStdString();
        const qsizetype comma = t.indexOf(QLatin1Char(','));
        const bool decimalComma = comma > 0 && t.count(QLatin1Char(',')) == 1
            && !t.left(comma).contains(QLatin1Char('.')) && comma + 1 < t.size()
            && t.at(comma - 1).isDigit() && t.at(comma + 1).isDigit()
            && !t.left(comma).contains(QLatin1Char('e'));
        if (!decimalComma) {
            continue;
        }
        qsizetype end = comma + 1;
        while (end < t.size() && t.at(end).isDigit()) {
            ++end;
        }
        if (end - comma - 1 == 3) {
            EXPECT_TRUE(groupsThousands(t)) << t.toStdString();
            EXPECT_EQ(x, 0.0) << t.toStdString();
            ++groups;
        } else {
            QString pointed = t;
            pointed[comma] = QLatin1Char('.');
            EXPECT_EQ(x, Val(pointed)) << t.toStdString();
            ++commas;
        }
    }
    EXPECT_GT(commas, 100);
    EXPECT_GT(groups, 5);
}
