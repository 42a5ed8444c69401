// Keep record of the voltammetry plot (code 36), composed from the shared
// state as the electrochemical parameters window stores example 1 and
// compared line by line with records written out by hand from the layout.
// The runs are filled by hand (voltammetry/cyclic_runs.h), so that the rows
// of the results list are known numbers.

#include "records/record.h"
#include "records/record_lines.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "voltammetry/cyclic_runs.h"
#include "voltammetry/cyclic_series.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool startsWith(const std::string &line, const std::string &start)
{
    return line.compare(0, start.size(), start) == 0;
}

class CyclicRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        cyclic::setCyclicSimulator(&cyclic_test::handFilledRun);
        cyclic_test::currentShape() = {};
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.ires = 0;
        Module1.mytitle(3) = QString::fromUtf8(cyclic_test::example1[0]);
    }

    void TearDown() override
    {
        cyclic::setCyclicSimulator(nullptr);
        GuiTest::TearDown();
    }

    // The parameter lines of example 1 as typed.
    static Lines example1Block(const std::string &header)
    {
        return {header,
                "V+2, V+3, VO+2 as bulk solution, falling",
                "Concentration, mol/L = 0.01",
                "Eo1, volts = .337",
                "n1 = 1",
                "Eo2, volts = -.255",
                "n2 = 1",
                "Scan rate, V/s = 0.1",
                "Initial volts = 0.7",
                "Upper volts = 1",
                "Lower volts = -1",
                "Scan direction = falling",
                "Electrode area, cm+2 = 0.0314",
                "Diffusion coefficient, cm+2/s = 0.00001",
                "ke1 electron transfer rate, cm/s = 1",
                "kc1 chemical decomposition rate, s-1 = 0",
                "ke2 electron transfer rate, cm/s = 1",
                "kc2 chemical decomposition rate, s-1 = 0",
                " "};
    }

    // The block of series s in the results list: its header, then step 0
    // and steps 1..Nt, cells joined by tabs.
    static Lines listBlock(Integer s)
    {
        const zorva::CyclicRun &r = cyclic::lastCyclicResults().run(s);
        Lines out {"Index" + std::to_string(s) + "\tSeconds\tApplied volts\tMilliamps",
                   "0\t0\t0.7\t"};
        for (int k = 1; k <= r.Nt; ++k) {
            const auto j = static_cast<std::size_t>(k);
            out.push_back((QString::number(k) + QLatin1Char('\t') + Str(r.t[j]) + QLatin1Char('\t')
                           + Str(r.E[j]) + QLatin1Char('\t') + Str(r.i[j]))
                              .toStdString());
        }
        return out;
    }
};

TEST_F(CyclicRecordTest, OneSeriesWithAndWithoutTheResultsList)
{
    // ires 0: 200 steps over T = 2 x 2 V / 0.1 V/s = 40 s, from 0.7 V down
    // by 0.02 V a step.
    cyclic_test::storeSeries(1, cyclic_test::example1);
    struct Case
    {
        Integer icyclic;
        bool list;
    } table[] = {{0, true}, {1, true}, {2, false}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.icyclic);
        Module1.icyclic = c.icyclic;
        paintPlot(36, 1024, 768);
        const Lines list = listBlock(1);
        expectRecord(36,
                     join({{"V+2, V+3, VO+2 as bulk solution, falling"},
                           example1Block("Cyclic voltammetry"),
                           c.list ? list : Lines {},
                           {" "}}));
        if (c.list) {
            ASSERT_EQ(list.size(), 202u);
            EXPECT_TRUE(startsWith(list[2], "1\t0.2\t0.68\t0.0"));
            EXPECT_TRUE(startsWith(list[3], "2\t0.4\t0.66\t0.0"));
            EXPECT_TRUE(startsWith(list[201], "200\t40\t0.7\t"));
        }
    }
}

TEST_F(CyclicRecordTest, TwoSeriesNumberTheirBlocksAndListBothRuns)
{
    cyclic_test::storeSeries(1, cyclic_test::example1);
    cyclic_test::SeriesTexts second = cyclic_test::example1;
    second[12] = "0.2";
    cyclic_test::storeSeries(2, second);
    Module1.no = 2;
    for (const Integer icyclic : {0, 2}) {
        SCOPED_TRACE(icyclic);
        Module1.icyclic = icyclic;
        paintPlot(36, 1024, 768);
        Lines block2 = example1Block("Cyclic voltammetry, series 2");
        block2[7] = "Scan rate, V/s = 0.2";
        const Lines lists = icyclic == 0 ? join({listBlock(1), listBlock(2)}) : Lines {};
        expectRecord(36,
                     join({{"V+2, V+3, VO+2 as bulk solution, falling"},
                           example1Block("Cyclic voltammetry, series 1"),
                           block2,
                           lists,
                           {" "}}));
    }
    // Series 2 sweeps twice as fast: step 1 at 0.1 s.
    EXPECT_TRUE(startsWith(listBlock(2)[2], "1\t0.1\t0.68\t0.0"));
}

TEST_F(CyclicRecordTest, ListFollowsTheTextsJustStoredAndEndsBeforeTheSeparator)
{
    // Keep stores the form and composes at once, before the main window has
    // painted the new texts.
    cyclic_test::storeSeries(1, cyclic_test::example1);
    Module1.icyclic = 0;
    paintPlot(36, 1024, 768);
    Module1.cyclic(12, 1) = QStringLiteral("0.2");
    const Record record = composeRecord(36);
    EXPECT_TRUE(record.text().contains(QStringLiteral("\n1\t0.1\t0.68\t")));
    EXPECT_FALSE(record.text().contains(QStringLiteral("\n1\t0.2\t0.68\t")));
    EXPECT_TRUE(record.text().endsWith(
        QStringLiteral("\n200\t20\t") + Str(cyclic::lastCyclicResults().run(1).E[200])
        + QLatin1Char('\t') + Str(cyclic::lastCyclicResults().run(1).i[200])
        + QStringLiteral("\n \n")));
}

TEST_F(CyclicRecordTest, SeriesNotSimulatedListsItsTwoHeaderRows)
{
    cyclic_test::SeriesTexts cleared = cyclic_test::example1;
    cleared[13] = "";
    cleared[14] = "";
    cleared[15] = "";
    cyclic_test::storeSeries(1, cleared);
    Module1.icyclic = 0;
    Lines block = example1Block("Cyclic voltammetry");
    block[8] = "Initial volts = ";
    block[9] = "Upper volts = ";
    block[10] = "Lower volts = ";
    expectRecord(36,
                 join({{"V+2, V+3, VO+2 as bulk solution, falling"},
                       block,
                       {"Index1\tSeconds\tApplied volts\tMilliamps", "0\t0\t0\t", " "}}));
}

TEST_F(CyclicRecordTest, NumbersAreWrittenWithAPointAndTheTypedDigits)
{
    // Taken in a comma locale as typed, written as the typed digits with a
    // point: "0,100" is 0.100 mol/L, not "0.1" nor "0,100".
    setTypedDecimalMark(DecimalMark::Comma);
    cyclic_test::SeriesTexts typed = cyclic_test::example1;
    typed[5] = "0,100";
    typed[12] = "0,10";
    typed[15] = "-1,0";
    cyclic_test::storeSeries(1, typed);
    Module1.icyclic = 2;
    Lines block = example1Block("Cyclic voltammetry");
    block[2] = "Concentration, mol/L = 0.100";
    block[7] = "Scan rate, V/s = 0.10";
    block[10] = "Lower volts = -1.0";
    expectRecord(36, join({{"V+2, V+3, VO+2 as bulk solution, falling"}, block, {" "}}));
}

TEST_F(CyclicRecordTest, SeriesHoldingOnlyARefusedFormHasNoResult)
{
    // Series 2 was cleared (its form taken last is example 1 here, as the
    // note is what counts) and then holds a refused form: it is not
    // simulated, the record says why there is no result, the list keeps
    // series 1's run and no step of series 2, and the refusal ends the record.
    cyclic_test::storeSeries(1, cyclic_test::example1);
    cyclic_test::storeSeries(2, cyclic_test::example1);
    Module1.no = 2;
    Module1.icyclic = 0;
    Refusals refused;
    refused.append(QStringLiteral("mol/L"), Refusal::Negative);
    Module1.formTaken(2) = 0;
    Module1.refusedForms.note(QStringLiteral("WindowCyclic"), 2, refused);
    paintPlot(36, 1024, 768);
    EXPECT_TRUE(cyclic::lastCyclicResults().run(1).simulated);
    EXPECT_FALSE(cyclic::lastCyclicResults().run(2).simulated);
    expectRecord(
        36,
        join({{"V+2, V+3, VO+2 as bulk solution, falling"},
              example1Block("Cyclic voltammetry, series 1"),
              example1Block("Cyclic voltammetry, series 2"),
              {"no result (mol/L: negative)"},
              listBlock(1),
              {"Index2\tSeconds\tApplied volts\tMilliamps", "0\t\t\t", " ", "mol/L: negative"}}));

    // A form taken for series 2 (the note cleared) answers again.
    Module1.refusedForms.note(QStringLiteral("WindowCyclic"), 2, {});
    Module1.formTaken(2) = 1;
    paintPlot(36, 1024, 768);
    EXPECT_TRUE(cyclic::lastCyclicResults().run(2).simulated);
    EXPECT_FALSE(composeRecord(36).text().contains(QStringLiteral("no result")));
}

} // namespace
