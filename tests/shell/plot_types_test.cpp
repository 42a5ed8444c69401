// What the program does with each plot type code: the input window it opens,
// the keep record it writes and the routine that draws it; and the plot type
// table's answers (families, titrations, Solve types, axes, legends, help
// pages, picture names) for every code and for codes no menu ever sets.

#include "records/record.h"
#include "shell/core/plot_types.h"
#include "shell/draw.h"
#include "shell/window_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The input window, record layout and drawing routine of runs of codes, written
// out from the menus and the windows they open.
struct Dispatch
{
    std::int64_t first, last;
    std::optional<WindowId> window;
    RecordLayout record;
    PlotRoutine routine;
};

constexpr auto none = std::nullopt;

const Dispatch dispatches[] = {
    {0, 0, none, nullptr, PlotRoutine::StartText},
    {1, 1, WindowId::Ka, recordAcidDistribution, PlotRoutine::Display},
    {2, 2, WindowId::Ka, recordAcidLogConc, PlotRoutine::Display},
    {3, 4, WindowId::Ka, recordAcidTitration, PlotRoutine::Display},
    {5, 6, WindowId::Ka, recordSolvePH, PlotRoutine::Display},
    {7, 8, WindowId::Ka, recordSolveAlpha, PlotRoutine::Display},
    {9, 10, WindowId::Ka, recordAcidTitration, PlotRoutine::Display},
    {11, 11, WindowId::Kf, recordMetalDistribution, PlotRoutine::Display10},
    {12, 12, WindowId::Kf, recordMetalLogConc, PlotRoutine::Display10},
    {13, 14, WindowId::Kf, recordMetalTitration, PlotRoutine::Display10},
    {15, 16, WindowId::Kf, recordSolveLigand, PlotRoutine::Display10},
    {17, 18, WindowId::Kf, recordSolveDelta, PlotRoutine::Display10},
    {19, 19, WindowId::Kf, recordMetalTitration, PlotRoutine::Display10},
    {20, 20, none, nullptr, PlotRoutine::Display20},
    {21, 21, WindowId::K, recordMasterDistribution, PlotRoutine::Display20},
    {22, 22, WindowId::K, recordMasterLogConc, PlotRoutine::Display20},
    {23, 24, WindowId::Ks, recordPrecipitationTitration, PlotRoutine::Display20},
    {25, 26, WindowId::K, recordSolveMaster, PlotRoutine::Display20},
    {27, 28, WindowId::K, recordSolveSpecies, PlotRoutine::Display20},
    {29, 29, none, recordDavies, PlotRoutine::StartText},
    {30, 30, none, recordBaseSaturation, PlotRoutine::StartText},
    {31, 31, WindowId::E, recordRedoxDistribution, PlotRoutine::Display30},
    {32, 32, WindowId::E, recordRedoxLogConc, PlotRoutine::Display30},
    {33, 34, WindowId::R, recordRedoxTitration, PlotRoutine::Display30},
    {35, 35, WindowId::E, recordFrost, PlotRoutine::Display30},
    {36, 36, WindowId::Cyclic, recordCyclic, PlotRoutine::Display30},
    {37, 38, WindowId::E, recordSolveRedox, PlotRoutine::Display30},
    {39, 39, WindowId::P, recordPourbaix, PlotRoutine::Display30},
    {40, 59, none, nullptr, PlotRoutine::Display40},
    {60, 60, none, nullptr, PlotRoutine::Blank},
};

} // namespace

TEST(PlotTypeDispatch, EveryCodeOpensWritesAndDrawsWhatItsMenuItemPromises)
{
    std::int64_t next = 0;
    for (const Dispatch &d : dispatches) {
        ASSERT_EQ(d.first, next) << "the runs cover 0..60 without gaps";
        for (std::int64_t code = d.first; code <= d.last; ++code) {
            SCOPED_TRACE(code);
            EXPECT_EQ(inputWindowFor(code), d.window);
            EXPECT_EQ(recordLayout(code), d.record);
            EXPECT_EQ(plotRoutineFor(code), d.routine);
        }
        next = d.last + 1;
    }
    EXPECT_EQ(next, 61);
}

TEST(PlotTypeDispatch, CodesOutsideTheTableOpenNothingWriteNothingAndDrawBlank)
{
    for (std::int64_t code : {kMin, kMin + 1, std::int64_t {-1000}, std::int64_t {-1},
                              std::int64_t {61}, std::int64_t {100}, kMax - 1, kMax}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(inputWindowFor(code), std::nullopt);
        EXPECT_EQ(recordLayout(code), nullptr);
        EXPECT_EQ(plotRoutineFor(code), PlotRoutine::Blank);
    }
}

namespace {

using namespace zorva;

// Every code of the table, the codes just outside it and the extremes.
std::vector<std::int64_t> probedCodes()
{
    std::vector<std::int64_t> codes = {kMin, kMin + 1, -1000, kMax - 1, kMax};
    for (std::int64_t code = -2; code <= lastPlotType + 2; ++code) {
        codes.push_back(code);
    }
    return codes;
}

std::set<std::int64_t> range(std::int64_t first, std::int64_t last)
{
    std::set<std::int64_t> codes;
    for (std::int64_t code = first; code <= last; ++code) {
        codes.insert(code);
    }
    return codes;
}

} // namespace

TEST(PlotTypes, NamedQuestionsAnswerForExactlyTheirCodes)
{
    // Titrations are the codes whose Options menu offers the indicator range;
    // the stacked ones are the Stacked items of the Plot menu; the Solve items
    // set the odd code of a pair, or the even one for the Log C style; the
    // hydrogen ion, ligand and master ion Solve pairs share the activity
    // settings of an overlay series.
    const struct
    {
        const char *question;
        std::function<bool(std::int64_t)> ask;
        std::set<std::int64_t> codes;
    } cases[] = {
        {"acid-base", isAcidBase, range(1, 10)},
        {"metal-ligand", isMetalLigand, range(11, 19)},
        {"titration", isTitration, {3, 4, 9, 10, 13, 14, 19, 23, 24, 33, 34}},
        {"stacked titration", isStackedTitration, {9, 19, 24}},
        {"split titration", isSplitTitration, {10}},
        {"redox titration", isRedoxTitration, {33, 34}},
        {"Solve", isSolve, {5, 6, 7, 8, 15, 16, 17, 18, 25, 26, 27, 28, 37, 38}},
        {"Solve concentration", isSolveConcentration, {5, 6, 15, 16, 25, 26}},
        {"Solve pH", isSolvePH, {5, 6}},
        {"Solve alpha", isSolveAlpha, {7, 8}},
        {"Solve ligand", isSolveLigand, {15, 16}},
        {"Solve delta", isSolveDelta, {17, 18}},
        {"page", showsPage, range(40, 60)},
        {"wide x ticks", widensXTicks, {10, 35}},
        {"ligand acid", editsLigandAcid, range(13, 19)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        for (std::int64_t code : probedCodes()) {
            EXPECT_EQ(c.ask(code), c.codes.count(code) == 1) << "code " << code;
        }
    }
}

TEST(PlotTypes, EachCodeHasItsFamilyStyleAndSolveKind)
{
    using F = PlotFamily;
    using St = PlotStyle;
    using So = SolveKind;
    struct Row
    {
        std::int64_t code;
        F family;
        St style;
        So solve;
    };
    std::vector<Row> rows = {
        {0, F::None, St::None, So::None},
        {1, F::AcidBase, St::Distribution, So::None},
        {2, F::AcidBase, St::LogConc, So::None},
        {3, F::AcidBase, St::Titration, So::None},
        {4, F::AcidBase, St::TitrationDistribution, So::None},
        {5, F::AcidBase, St::Distribution, So::Concentration},
        {6, F::AcidBase, St::LogConc, So::Concentration},
        {7, F::AcidBase, St::Distribution, So::Fractions},
        {8, F::AcidBase, St::LogConc, So::Fractions},
        {9, F::AcidBase, St::StackedTitration, So::None},
        {10, F::AcidBase, St::SplitTitration, So::None},
        {11, F::MetalLigand, St::Distribution, So::None},
        {12, F::MetalLigand, St::LogConc, So::None},
        {13, F::MetalLigand, St::Titration, So::None},
        {14, F::MetalLigand, St::TitrationDistribution, So::None},
        {15, F::MetalLigand, St::Distribution, So::Concentration},
        {16, F::MetalLigand, St::LogConc, So::Concentration},
        {17, F::MetalLigand, St::Distribution, So::Fractions},
        {18, F::MetalLigand, St::LogConc, So::Fractions},
        {19, F::MetalLigand, St::StackedTitration, So::None},
        {20, F::None, St::None, So::None},
        {21, F::MasterIon, St::Distribution, So::None},
        {22, F::MasterIon, St::LogConc, So::None},
        {23, F::Precipitation, St::Titration, So::None},
        {24, F::Precipitation, St::StackedTitration, So::None},
        {25, F::MasterIon, St::Distribution, So::Concentration},
        {26, F::MasterIon, St::LogConc, So::Concentration},
        {27, F::MasterIon, St::Distribution, So::Fractions},
        {28, F::MasterIon, St::LogConc, So::Fractions},
        {29, F::Calculator, St::None, So::None},
        {30, F::None, St::None, So::None},
        {31, F::Redox, St::Distribution, So::None},
        {32, F::Redox, St::LogConc, So::None},
        {33, F::Redox, St::Titration, So::None},
        {34, F::Redox, St::TitrationDistribution, So::None},
        {35, F::Redox, St::None, So::None},
        {36, F::Voltammetry, St::None, So::None},
        {37, F::Redox, St::Distribution, So::Fractions},
        {38, F::Redox, St::LogConc, So::Fractions},
        {39, F::Pourbaix, St::None, So::None},
    };
    for (std::int64_t code = 40; code <= 51; ++code) {
        rows.push_back({code, F::Definitions, St::None, So::None});
    }
    for (std::int64_t code = 52; code <= 60; ++code) {
        rows.push_back({code, F::BlankPage, St::None, So::None});
    }
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(lastPlotType + 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &r = rows[i];
        ASSERT_EQ(r.code, static_cast<std::int64_t>(i));
        SCOPED_TRACE(r.code);
        EXPECT_EQ(plotType(r.code).family, r.family);
        EXPECT_EQ(plotType(r.code).style, r.style);
        EXPECT_EQ(plotType(r.code).solve, r.solve);
    }
}

TEST(PlotTypes, SolvePairsDifferOnlyInTheirStyle)
{
    // A Solve item sets the odd code for the distribution style and the next
    // one for Log C: both must be the same Solve type in every other respect.
    for (std::int64_t odd : {5, 7, 15, 17, 25, 27, 37}) {
        SCOPED_TRACE(odd);
        const PlotType &a = plotType(odd);
        const PlotType &b = plotType(odd + 1);
        EXPECT_EQ(a.style, PlotStyle::Distribution);
        EXPECT_EQ(b.style, PlotStyle::LogConc);
        EXPECT_NE(a.solve, SolveKind::None);
        EXPECT_EQ(a.solve, b.solve);
        EXPECT_EQ(a.family, b.family);
        EXPECT_EQ(a.input, b.input);
        EXPECT_EQ(a.record, b.record);
        EXPECT_EQ(a.help, b.help);
        EXPECT_EQ(a.routine, b.routine);
        EXPECT_EQ(a.titleFamily, b.titleFamily);
        EXPECT_EQ(a.titleRows, b.titleRows);
        EXPECT_EQ(a.legend, b.legend);
        EXPECT_EQ(a.axes, b.axes);
    }
}

TEST(PlotTypes, ASolveTypeTurnsToItsPairOfTheOtherStyle)
{
    // The plot style radios of a Solve type move between the two codes of its
    // pair; every other code stays as it is, whichever style is asked for.
    for (std::int64_t odd : {5, 7, 15, 17, 25, 27, 37}) {
        SCOPED_TRACE(odd);
        EXPECT_EQ(solvePairCode(odd, PlotStyle::LogConc), odd + 1);
        EXPECT_EQ(solvePairCode(odd + 1, PlotStyle::Distribution), odd);
        EXPECT_EQ(solvePairCode(odd, PlotStyle::Distribution), odd);
        EXPECT_EQ(solvePairCode(odd + 1, PlotStyle::LogConc), odd + 1);
    }
    for (std::int64_t code : probedCodes()) {
        if (!isSolve(code)) {
            SCOPED_TRACE(code);
            EXPECT_EQ(solvePairCode(code, PlotStyle::Distribution), code);
            EXPECT_EQ(solvePairCode(code, PlotStyle::LogConc), code);
        }
    }
}

TEST(PlotTypes, AxesLegendsAndHelpPagesFollowTheCode)
{
    // What the axes code draws beside the y axis, the legend of the Log C and
    // fraction plots (the master ion heads it for 21-29, species names stand
    // right of the frame for 21-39) and what the help window shows.
    const std::set<std::int64_t> masterIonLegend = range(21, 29);
    const std::set<std::int64_t> speciesLegend = range(30, 39);
    const std::set<std::int64_t> closesHelp = {21, 22, 25, 26, 27, 28, 29};
    const std::vector<std::pair<std::int64_t, AxisKind>> axes = {
        {10, AxisKind::SplitTitration},
        {23, AxisKind::PrecipitationTitration},
        {24, AxisKind::PrecipitationTitration},
        {33, AxisKind::RedoxTitration},
        {34, AxisKind::RedoxTitrationDistribution},
        {35, AxisKind::Frost},
        {36, AxisKind::Cyclic},
        {39, AxisKind::Pourbaix},
    };
    for (std::int64_t code : probedCodes()) {
        SCOPED_TRACE(code);
        const PlotType &t = plotType(code);

        AxisKind axis = AxisKind::Plain;
        for (const auto &[c, kind] : axes) {
            axis = c == code ? kind : axis;
        }
        EXPECT_EQ(t.axes, axis);

        LegendKind legend = LegendKind::Colours;
        if (masterIonLegend.count(code) == 1) {
            legend = LegendKind::MasterIonAndSpecies;
        } else if (speciesLegend.count(code) == 1) {
            legend = LegendKind::Species;
        }
        EXPECT_EQ(t.legend, legend);

        HelpKind help = HelpKind::Empty;
        if (code >= 1 && code <= 10) {
            help = HelpKind::AcidBase;
        } else if (code >= 11 && code <= 19) {
            help = HelpKind::MetalLigand;
        } else if (code == 23 || code == 24) {
            help = HelpKind::Solubility;
        } else if (code >= 31 && code <= 39) {
            help = HelpKind::Redox;
        } else if (closesHelp.count(code) == 1) {
            help = HelpKind::Closes;
        }
        EXPECT_EQ(t.help, help);
    }
}

TEST(PlotTypes, ASavedPictureIsNamedAfterTheDataNoteOfItsFamily)
{
    // The tens digit of the code, but 10 is acid-base and the precipitation
    // titrations 23 and 24 have a note of their own (4). Definitions pages are
    // named after the page and never read the note.
    const struct
    {
        std::int64_t first, last;
        int note;
    } runs[] = {
        {0, 10, 0},  {11, 19, 1}, {20, 22, 2}, {23, 24, 4},
        {25, 29, 2}, {30, 39, 3}, {52, 59, 5}, {60, 60, 6},
    };
    for (const auto &r : runs) {
        for (std::int64_t code = r.first; code <= r.last; ++code) {
            EXPECT_EQ(plotType(code).pictureNote, r.note) << "code " << code;
        }
    }
}

TEST(PlotTypes, CodesOutsideTheTableReadTheNoPlotRow)
{
    for (std::int64_t code : {kMin, kMin + 1, std::int64_t {-1000}, std::int64_t {-1},
                              std::int64_t {61}, std::int64_t {1000}, kMax - 1, kMax}) {
        SCOPED_TRACE(code);
        const PlotType &t = plotType(code);
        EXPECT_EQ(t.family, PlotFamily::None);
        EXPECT_EQ(t.input, InputWindow::None);
        EXPECT_EQ(t.style, PlotStyle::None);
        EXPECT_EQ(t.solve, SolveKind::None);
        EXPECT_EQ(t.record, RecordKind::None);
        EXPECT_EQ(t.help, HelpKind::Empty);
        EXPECT_EQ(t.routine, PlotRoutine::Blank);
        EXPECT_EQ(t.titleFamily, -1);
        EXPECT_EQ(t.titleRows, 0);
        EXPECT_FALSE(t.overlay);
        EXPECT_EQ(&t, &plotType(-1)) << "one row for every code outside";
    }
}
