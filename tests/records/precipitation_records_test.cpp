// Keep record of the precipitation titrations composed from the shared state
// and compared line by line with records written out by hand from the layout.

#include "records/record.h"
#include "records/record_lines.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the text of records 23 and 24 against lines worked out by hand. Each test fills the
// shared Module1 through series(), sets the plot switches, then has the record composed, through
// expectRecord for code 23 and directly for code 24, whose concentrations need a numeric
// tolerance. SetUp has to run first, because it supplies the title that opens each record and
// turns off the switches that add lines.
class PrecipitationRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.mytitle(4) = QStringLiteral("Silver halides");
        Module1.ianalyte = 0;
        Module1.ititrant = 0;
        Module1.imL = 0;
    }

    // Series s as the Ks window stores it: texts as typed, numbers read.
    static void series(Integer s, const char *name, Integer logForm, const char *K, float C,
                       float B, float mL)
    {
        // Raises the series count but never lowers it, so storing series 1 after series 3 would
        // leave the count at 3.
        Module1.no = std::max<Integer>(Module1.no, s);
        Module1.Kstext(0, s) = QString::fromUtf8(name);
        // K is kept only as text, which is why the records show "5.0e-13" with its typed digits,
        // while C, B and mL are printed from numbers.
        Module1.Kstext(4, s) = QString::fromUtf8(K);
        Module1.Kslog(s) = logForm;
        Module1.C(s) = C;
        Module1.B(s) = B;
        Module1.mL(s) = mL;
    }
};

} // namespace

TEST_F(PrecipitationRecordTest, OneTitrationByCurveSwitches)
{
    series(1, "0.1 M Ag+ titrated with 0.1 M Cl-", 1, "-9.7", 0.1f, 0.1f, 50.0f);
    // The stored 50 mL is absent here because imL is 0; the next test turns it on and gets a
    // volume line in each block.
    const Lines block = {"Silver halides",
                         "Precipitation Titration",
                         "0.1 M Ag+ titrated with 0.1 M Cl-",
                         "Log Ks =  -9.7",
                         "Analyte, mol/L = 0.1",
                         "Titrant, mol/L = 0.1",
                         " "};
    const struct
    {
        Integer analyte, titrant;
        Lines tail;
    } cases[] = {
        {0, 0, {" "}}, // two separators in a row
        {1, 0, {"plot analyte", " "}},
        {0, 1, {"plot titrant", " "}},
        {1, 1, {"plot analyte", "plot titrant", " "}},
    };
    // The block is the same in all four cases; only the tail follows the two switches, analyte
    // before titrant.
    for (const auto &c : cases) {
        Module1.ianalyte = c.analyte;
        Module1.ititrant = c.titrant;
        expectRecord(23, join({block, c.tail}));
    }
}

TEST_F(PrecipitationRecordTest, MixedLogFlagsAndVolumeAgainstMillilitres)
{
    series(1, "AgCl", 1, "-9.7", 0.1f, 0.1f, 50.0f);
    series(2, "AgBr", 0, "5.0e-13", 0.05f, 0.1f, 40.0f);
    // Storing it still raises the count to 3, so a full block is expected, with an empty name,
    // nothing after "Log Ks =  " and zeros for the numbers.
    series(3, "", 1, "", 0.0f, 0.0f, 0.0f); // never typed
    Module1.ianalyte = 1;
    Module1.imL = 1;
    expectRecord(23,
                 {"Silver halides",
                  "Precipitation Titration, series 1",
                  "AgCl",
                  "Log Ks =  -9.7",
                  "Analyte, mol/L = 0.1",
                  "Titrant, mol/L = 0.1",
                  "Initital volume, mL = 50",
                  " ",
                  "Precipitation Titration, series 2",
                  "AgBr",
                  "Ks =  5.0e-13",
                  "Analyte, mol/L = 0.05",
                  "Titrant, mol/L = 0.1",
                  "Initital volume, mL = 40",
                  " ",
                  "Precipitation Titration, series 3",
                  "",
                  "Log Ks =  ",
                  "Analyte, mol/L = 0",
                  "Titrant, mol/L = 0",
                  "Initital volume, mL = 0",
                  " ",
                  "plot analyte",
                  " "});
}

TEST_F(PrecipitationRecordTest, StackedTitrationIsWrittenFromSeriesOneAndTheStack)
{
    // What earlier work left in series 2..15 and in no: none of it shows.
    series(1, "Ag+ with I-", 1, "-16.08", 0.25f, 0.3f, 50.0f);
    for (Integer s = 2; s <= 4; ++s) {
        series(s, "old", 0, "1e-3", 9.0f, 9.0f, 9.0f);
    }
    Module1.no = 4;
    Module1.ititrant = 1;
    Module1.imL = 1;
    // expectRecord sets the plot type itself; composing directly means setting it here.
    Module1.itype = 24;
    const Record record = composeRecord(24);
    const QStringList lines = record.lines();
    // Title, 15 blocks of seven lines, then the switch line and a separator: 108 lines. The check
    // must stop the test on failure, as the indexing below relies on it.
    ASSERT_EQ(lines.size(), 1 + 15 * 7 + 2);
    EXPECT_EQ(lines[0], "Silver halides");
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        // Index 0 is the title, so block 1 starts at 1, block 2 at 8 and block 15 at 99.
        const qsizetype at = 1 + (i - 1) * 7;
        EXPECT_EQ(lines[at], "Precipitation Titration, series " + QString::number(i));
        EXPECT_EQ(lines[at + 1], "Ag+ with I-");
        EXPECT_EQ(lines[at + 2], "Log Ks =  -16.08");
        // 1 mol/L, then each titration 10^-0.5 times the one before.
        const double M = std::pow(10.0, -0.5 * (i - 1));
        for (const auto &[k, label] :
             {std::pair {3, "Analyte, mol/L = "}, std::pair {4, "Titrant, mol/L = "}}) {
            const QString &line = lines[at + k];
            ASSERT_TRUE(line.startsWith(QLatin1String(label))) << line.toStdString();
            // The tolerance scales with M, which falls from 1 to 1e-7 at block 15, where a fixed
            // 1e-6 would accept even zero. Series 1's own 0.25 and 0.3 must not appear.
            EXPECT_NEAR(Val(line.mid(qsizetype(std::strlen(label)))), M, M * 1e-6);
        }
        EXPECT_EQ(lines[at + 5], "Initital volume, mL = 50");
        EXPECT_EQ(lines[at + 6], " ");
    }
    EXPECT_EQ(lines[1 + 15 * 7], "plot titrant");
    EXPECT_EQ(lines[2 + 15 * 7], " ");
}
