// The numbers the input windows store from their fields: out-of-range values
// are held at the nearest value the array holds, and said to be limited; one
// rule reads a comma, and a refused text is named with why.

#include "plot/field_values.h"
#include "shell/numtext.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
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

// A comma groups thousands only after one to three digits not starting with
// 0 and before groups of exactly three digits: such a text is refused. Any
// other single comma between digits is the decimal point. A number with a
// point and a comma, or with commas that fit neither reading, is refused
// whole: nothing is read from its leading part.
TEST(FieldValues, OneRuleForTheComma)
{
    using R = Refusal;
    struct Row
    {
        const char *typed;
        Refusal why;
        double value;
    };
    const Row rows[] = {
        // decimal commas
        {"0,100", R::None, 0.1},
        {"0,025", R::None, 0.025},
        {"0,020", R::None, 0.02},
        {"-0,250", R::None, -0.25},
        {"0,100 mol/L", R::None, 0.1},
        {"1234,567", R::None, 1234.567},
        {"2,5", R::None, 2.5},
        {"1,5e-3", R::None, 0.0015},
        {"12,5", R::None, 12.5},
        {"2,5E2", R::None, 250.0},
        {"12,3456", R::None, 12.3456},
        {"0,000", R::None, 0.0},
        {"01,500", R::None, 1.5},
        // commas that may group thousands
        {"1,000", R::GroupingComma, 0.0},
        {"1,500", R::GroupingComma, 0.0},
        {"12,500", R::GroupingComma, 0.0},
        {"1,000,000", R::GroupingComma, 0.0},
        {"-2,500", R::GroupingComma, 0.0},
        {" 1,000 mL", R::GroupingComma, 0.0},
        {"1,000e3", R::GroupingComma, 0.0},
        // a point and a comma in one number
        {"1.000,5", R::MixedMarks, 0.0},
        {"1.234,5", R::MixedMarks, 0.0},
        {"1,5.3", R::MixedMarks, 0.0},
        {"1,000.5", R::MixedMarks, 0.0},
        {"1.5,2", R::MixedMarks, 0.0},
        // commas that fit neither reading
        {"12,345,6", R::StrayCommas, 0.0},
        {"1,23,456", R::StrayCommas, 0.0},
        {"0,100,000", R::StrayCommas, 0.0},
        // a comma not between digits ends the number, as the reader does
        {"1,,5", R::None, 1.0},
        {",5", R::None, 0.0},
        {"1,", R::None, 1.0},
        {"1,e5", R::None, 1.0},
        // no comma
        {"1.5", R::None, 1.5},
        {"1.234", R::None, 1.234},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed);
        const QString typed = QString::fromLatin1(r.typed);
        const TypedNumber n(typed);
        EXPECT_EQ(n.marks(), r.why);
        EXPECT_EQ(n.asSingle(), r.why);
        EXPECT_DOUBLE_EQ(n.value(), r.value);
        EXPECT_DOUBLE_EQ(fieldValue(typed), r.value);
        Refusals named;
        const Single kept = 7.0f;
        const Single x = singleOf(typed, QStringLiteral("total acid"), named, kept);
        if (r.why != R::None) {
            EXPECT_EQ(x, kept);
            EXPECT_EQ(refusalWarning(named), QStringLiteral("total acid: ") + reasonOf(r.why));
            EXPECT_EQ(refusalOf(typed), reasonOf(r.why));
            EXPECT_EQ(singleText(typed), reasonOf(r.why));
            EXPECT_FALSE(takenText(typed, QStringLiteral("kept")) == typed);
        } else {
            EXPECT_EQ(x, static_cast<Single>(r.value));
            EXPECT_TRUE(named.isEmpty());
            EXPECT_EQ(singleText(typed), Str(static_cast<Single>(r.value)));
            EXPECT_EQ(Val(typedText(typed)), r.value);
        }
    }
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
    for (const char *typed : {"1e999", "3,5e38", "-1e40", "1e-50", "1,5e-50"}) {
        const TypedNumber n(QString::fromLatin1(typed));
        EXPECT_EQ(n.marks(), Refusal::None) << typed;
        EXPECT_EQ(n.asSingle(), Refusal::OutOfRange) << typed;
        EXPECT_FALSE(n.taken()) << typed;
    }
    // A record writes a taken text as typed, its decimal comma as a point.
    for (const auto &[typed, written] :
         {std::pair {"0,100", "0.100"}, std::pair {"-0,250 mol/L", "-0.250 mol/L"},
          std::pair {"1,5e-3", "1.5e-3"}, std::pair {"1,,5", "1,,5"}, std::pair {"2.5", "2.5"}}) {
        EXPECT_EQ(typedText(QString::fromLatin1(typed)), QString::fromLatin1(written)) << typed;
    }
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
// minus, against a second reading of the rule by patterns: a finite value,
// and the refusal and value the rule gives.
TEST(FieldValues, EveryShortTextWithCommas)
{
    // The number's body: digits, points and commas between two digits.
    static const QRegularExpression body(
        QStringLiteral("^[ \\t]*[+-]?((?:\\d|\\.|(?<=\\d),(?=\\d))*)"));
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
    int decimals = 0;
    int grouped = 0;
    int mixed = 0;
    int stray = 0;
    for (const QString &t : texts) {
        SCOPED_TRACE(t.toStdString());
        const TypedNumber n(t);
        ASSERT_TRUE(std::isfinite(n.value()));
        const QString b = body.match(t).captured(1);
        const qsizetype commas = b.count(QLatin1Char(','));
        if (commas == 0) {
            EXPECT_EQ(n.marks(), Refusal::None);
            EXPECT_EQ(n.value(), Val(t));
        } else if (b.contains(QLatin1Char('.'))) {
            EXPECT_EQ(n.marks(), Refusal::MixedMarks);
            ++mixed;
        } else if (groups.match(b).hasMatch()) {
            EXPECT_EQ(n.marks(), Refusal::GroupingComma);
            ++grouped;
        } else if (commas == 1) {
            QString pointed = t;
            pointed[t.indexOf(b) + b.indexOf(QLatin1Char(','))] = QLatin1Char('.');
            EXPECT_EQ(n.marks(), Refusal::None);
            EXPECT_EQ(n.value(), Val(pointed));
            ++decimals;
        } else {
            EXPECT_EQ(n.marks(), Refusal::StrayCommas);
            ++stray;
        }
        if (n.marks() != Refusal::None) {
            EXPECT_EQ(n.value(), 0.0);
        }
    }
    EXPECT_GT(decimals, 100);
    EXPECT_GT(grouped, 5);
    EXPECT_GT(mixed, 20);
    EXPECT_GT(stray, 2);
}
