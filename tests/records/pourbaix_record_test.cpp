// The keep record of the Pourbaix diagram (code 39), composed from series
// stored as the Pourbaix window stores them and compared line by line with
// records written out by hand from the layout.

#include "pourbaix/pourbaix_examples.h"
#include "records/record.h"
#include "records/record_lines.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

namespace {

class PourbaixRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.no = 1;
        Module1.no2 = 1;
    }
};

TEST_F(PourbaixRecordTest, SulfurExample)
{
    pourbaix_test::store(1, pourbaix_test::sulfur);
    Module1.mytitle(3) = QStringLiteral("Sulfur");
    expectRecord(39,
                 {"Sulfur",
                  "EH vs pH (Pourbaix diagrams)",
                  "Sulfur",
                  "Element = S(s)",
                  "Other species containing that element",
                  "HSO4-",
                  "SO4-2",
                  "H2S",
                  "HS-",
                  "S-2",
                  "Master ion = H+",
                  "Other = H2O",
                  "Balanced redox equations ",
                  "S(s) + 4 H2O + -7 H+ + -6 e- = HSO4-, Reduction half reaction Eo = 0.333",
                  "S(s) + 4 H2O + -8 H+ + -6 e- = SO4-2, Reduction half reaction Eo = 0.353",
                  "S(s) + 0 H2O + 2 H+ + 2 e- = H2S, Reduction half reaction Eo = 0.144",
                  "S(s) + 0 H2O + 1 H+ + 2 e- = HS-, Reduction half reaction Eo = -0.062",
                  "S(s) + 0 H2O + 0 H+ + 2 e- = S-2, Reduction half reaction Eo = -0.444",
                  "Emax, V = 2",
                  "Emin, V = -2"});
}

TEST_F(PourbaixRecordTest, NoSpeciesTyped)
{
    Module1.EHtext(0, 0, 1) = QStringLiteral("Nothing yet");
    Module1.EHtext(0, 1, 1) = QStringLiteral("1.25");
    Module1.EHtext(0, 2, 1) = QStringLiteral("-.5");
    Module1.speciesname(0, 1) = QStringLiteral("Cu(s)");
    Module1.speciesname(8, 1) = QStringLiteral("H+");
    Module1.speciesname(9, 1) = QStringLiteral("H2O");
    Module1.nK(1) = 0;
    expectRecord(39,
                 {"", "EH vs pH (Pourbaix diagrams)", "Nothing yet", "Element = Cu(s)",
                  "Other species containing that element", "Master ion = H+", "Other = H2O",
                  "Balanced redox equations ", "Emax, V = 1.25", "Emin, V = -.5"});
}

// The record describes series 1, its range included, whichever series the
// window stored last (which leaves its own range in the shared plot limits).
TEST_F(PourbaixRecordTest, SeriesOneKeepsItsOwnRange)
{
    Module1.no = 2;
    pourbaix_test::Example other = pourbaix_test::iron;
    other.emax = "1.5";
    other.emin = "-.75";
    pourbaix_test::store(1, pourbaix_test::iron);
    pourbaix_test::store(2, other);
    ASSERT_EQ(Module1.maxy, 1.5f);
    const Lines lines = linesOf(composeRecord(39));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Emax, V = 2");
    EXPECT_EQ(lines[lines.size() - 1], "Emin, V = -2");
    // Iron's row 1 as typed, "-.440": the typed digits.
    EXPECT_EQ(lines[13], "Fe(s) + 0 H2O + 0 H+ + -2 e- = Fe+2, Reduction half reaction Eo = -.440");
}

// Numbers are written as typed with a point: "0,100" writes 0.100 (the
// digits typed, not "0.1"), "-.440" its own digits; a blank coefficient,
// which the map reads as 0, writes 0.
TEST_F(PourbaixRecordTest, NumbersAreTheTypedDigitsWithAPoint)
{
    setTypedDecimalMark(DecimalMark::Comma);
    pourbaix_test::Example e = pourbaix_test::iron;
    e.emax = "1,500";
    e.emin = "-0,50";
    e.rows[0].other = "";
    e.rows[0].E0 = "0,100";
    pourbaix_test::store(1, e);
    const Lines lines = linesOf(composeRecord(39));
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[13], "Fe(s) + 0 H2O + 0 H+ + -2 e- = Fe+2, Reduction half reaction Eo = 0.100");
    EXPECT_EQ(lines[14],
              "Fe(s) + 0 H2O + 0 H+ + -3 e- = Fe+3, Reduction half reaction Eo = -.0363");
    EXPECT_EQ(lines[lines.size() - 2], "Emax, V = 1.500");
    EXPECT_EQ(lines[lines.size() - 1], "Emin, V = -0.50");
}

// A series that holds only a refused form (cleared, then refused) has no
// map: the record says why, and the refusal ends it.
TEST_F(PourbaixRecordTest, SeriesHoldingOnlyARefusedFormHasNoResult)
{
    pourbaix_test::store(1, pourbaix_test::sulfur);
    Refusals refused;
    refused.append(QStringLiteral("Emax"), Refusal::NotANumber);
    Module1.formTaken(1) = 0;
    Module1.refusedForms.note(QStringLiteral("WindowP"), 1, refused);
    const Lines lines = linesOf(composeRecord(39));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Emin, V = -2");
    EXPECT_EQ(lines[lines.size() - 2], "no result (Emax: not a number)");
    EXPECT_EQ(lines[lines.size() - 1], "Emax: not a number");
}

} // namespace
