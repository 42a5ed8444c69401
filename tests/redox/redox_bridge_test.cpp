// The redox bridge: what the reduction equilibria window stores reads back as
// the core's set (the same fractions as Module1.rhoE), the potential range of
// the shown overlay set, and the species table rows at a chosen potential
// text as the table and the records show them.

#include "redox/redox_series.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace {

struct Row
{
    float E0, n, h;
};

// Series s with the given rows 1.., nK, the solid flag, pH and C.
void storeRows(Integer s, std::initializer_list<Row> rows, Integer nK, Integer iMs, float pH,
               float C)
{
    Integer j = 1;
    for (const Row &r : rows) {
        Module1.EE(0, j, s) = r.E0;
        Module1.EE(1, j, s) = r.n;
        Module1.EE(2, j, s) = r.h;
        Module1.EE(3, j, s) = 7.0f; // H2O: no part in the fractions
        ++j;
    }
    Module1.nK(s) = nK;
    Module1.iMs(s) = iMs;
    Module1.pH(s) = pH;
    Module1.C(s) = C;
}

void storeManganese(Integer s, float pH)
{
    storeRows(s, {{-1.182f, 2, 0}, {1.56f, 1, 0}, {0.90f, 1, 4}, {2.258f, 2, 4}, {0.56f, 1, 0}}, 5,
              1, pH, 0.1f);
}

void storeVanadium(Integer s)
{
    storeRows(s, {{-1.125f, 2, 0}, {-0.255f, 1, 0}, {0.337f, 1, 2}, {1.001f, 1, 2}}, 4, 1, 0.0f,
              0.1f);
}

using RedoxBridgeTest = GuiTest;

TEST_F(RedoxBridgeTest, StoredSetGivesTheFractionsOfRhoE)
{
    // The series the core sees gives, at every potential, the fractions the
    // shared fraction routine writes into p(0..nK - iMs); with and without a
    // solid, and with a stray count beyond the six rows.
    struct Case
    {
        const char *name;
        Integer nK, iMs;
        float pH;
    } table[] = {{"manganese", 5, 1, 7.0f},
                 {"dissolved only", 5, 0, 0.0f},
                 {"count cut to 6", 42, 0, 2.0f},
                 {"lone solid", 0, 1, 0.0f}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        storeManganese(1, c.pH);
        Module1.EE(0, 6, 1) = 3.0f;
        Module1.EE(1, 6, 1) = 1.0f;
        Module1.nK(1) = c.nK;
        Module1.iMs(1) = c.iMs;
        const zorva::RedoxSeries s = redox::redoxSeries(Module1, 1);
        EXPECT_EQ(s.nK, std::min<Integer>(c.nK, 6));
        EXPECT_EQ(s.solid, c.iMs == 1);
        EXPECT_EQ(s.pH, c.pH);
        EXPECT_EQ(s.C, 0.1f);
        EXPECT_EQ(s.rows[3].E0, 2.258f);
        EXPECT_EQ(s.rows[3].n, 2.0f);
        EXPECT_EQ(s.rows[3].h, 4.0f);
        for (const float E : {-1.5f, 0.0f, 1.2f, 1.7f, 2.9f}) {
            SCOPED_TRACE(E);
            zorva::RedoxTable t;
            zorva::redoxTable(s, E, t);
            Module1.rhoE(E, 1);
            for (int k = 0; k < s.dissolvedCount(); ++k) {
                const auto row = static_cast<std::size_t>(k + c.iMs);
                ASSERT_TRUE(t.fraction[row]);
                EXPECT_EQ(*t.fraction[row], Module1.p(k));
            }
        }
    }
}

TEST_F(RedoxBridgeTest, RangeCoversTheShownOverlaySetOnly)
{
    Module1.no = 1;
    storeRows(1, {{0.77f, 1, 0}}, 1, 0, 0.0f, 1.0f);
    storeManganese(2, 0.0f);
    zorva::PotentialRange r = redox::potentialRange(Module1);
    EXPECT_EQ(r.minx, 0.0f);
    EXPECT_EQ(r.maxx, 2.0f);
    Module1.no = 2;
    r = redox::potentialRange(Module1);
    EXPECT_EQ(r.minx, -2.0f);
    EXPECT_EQ(r.maxx, 3.0f);
}

TEST_F(RedoxBridgeTest, ChosenPotentialIsOneNumber)
{
    // A chosen E is the whole text read as one number a Single holds; no
    // prefix of a text is ever taken ("0.4 V" is no potential).
    struct Case
    {
        const char *typed;
        std::optional<double> E;
    } table[] = {{".5", 0.5},
                 {"-1.25", -1.25},
                 {" 1e-1 ", 0.1},
                 {"0,400", 0.4},
                 {"\u22120.5", -0.5},
                 {"0.4 V", std::nullopt},
                 {"1e39", std::nullopt},
                 {"0.3\u200b", std::nullopt},
                 {"", std::nullopt},
                 {" No answer found.", std::nullopt},
                 {"volts", std::nullopt}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.typed);
        const std::optional<double> E = redox::chosenPotential(QString::fromUtf8(c.typed));
        ASSERT_EQ(E.has_value(), c.E.has_value());
        if (E) {
            EXPECT_NEAR(*E, *c.E, 1e-15);
        }
    }
}

TEST_F(RedoxBridgeTest, TableRowsAsTheTableShowsThem)
{
    // Vanadium at 0.5 V, pH 0: solid, 3.03e-16, 1.754e-3, 0.9982, 3.39e-9,
    // each to seven significant digits (the whole number fits the field);
    // rows past the set are empty.
    storeVanadium(1);
    std::array<QString, zorva::kMaxRedoxSpecies> rows = redox::redoxTableTexts(Module1, 1, ".5");
    EXPECT_EQ(rows[0], QStringLiteral("solid"));
    const double expected[] = {3.03e-16, 1.754e-3, 0.9982, 3.39e-9};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Val(rows[i + 1]) / expected[i], 1.0, 3e-3);
        EXPECT_LE(rows[i + 1].size(), 13);
    }
    EXPECT_TRUE(rows[5].isEmpty());
    EXPECT_TRUE(rows[6].isEmpty());

    // No number in the chosen text: every row empty, the solid's too.
    for (const char *blank : {"", " No answer found.", "abc"}) {
        SCOPED_TRACE(blank);
        rows = redox::redoxTableTexts(Module1, 1, QString::fromUtf8(blank));
        for (const QString &r : rows) {
            EXPECT_TRUE(r.isEmpty());
        }
    }

    // A potential beyond the single range shows no "nan" or "inf".
    rows = redox::redoxTableTexts(Module1, 1, "1e39");
    for (const QString &r : rows) {
        EXPECT_FALSE(r.contains(QStringLiteral("nan")) || r.contains(QStringLiteral("inf")))
            << r.toStdString();
    }

    // One couple at its own E° (pH 0, no H+): an even split, no solid row;
    // a set of one species holds everything.
    storeRows(2, {{0.4f, 1, 0}}, 1, 0, 0.0f, 0.1f);
    rows = redox::redoxTableTexts(Module1, 2, "0.4");
    EXPECT_EQ(rows[0], QStringLiteral("0.5"));
    EXPECT_EQ(rows[1], QStringLiteral("0.5"));
    EXPECT_TRUE(rows[2].isEmpty());
    storeRows(3, {}, 0, 0, 0.0f, 0.1f);
    rows = redox::redoxTableTexts(Module1, 3, "0.4");
    EXPECT_EQ(rows[0], QStringLiteral("1"));
    EXPECT_TRUE(rows[1].isEmpty());
}

} // namespace
