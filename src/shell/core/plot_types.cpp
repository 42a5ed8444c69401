// The plot-type table: one row per code 0..60 and the named questions asked of it.

#include "shell/core/plot_types.h"

#include <array>
#include <initializer_list>

namespace zorva {

namespace {

using F = PlotFamily;
using In = InputWindow;
using St = PlotStyle;
using So = SolveKind;
using Ax = AxisKind;
using Lg = LegendKind;
using Rec = RecordKind;
using Hp = HelpKind;
using Rt = PlotRoutine;

// Acid-base (1-10): the Ka window, the acid-base help page, the first title.
constexpr PlotType acidBase(St style, So solve, Rec record, bool overlay)
{
    // Fields not named here keep the defaults of PlotType: the colour-row legend, no extra title
    // rows, and Run and Title offered. The designators must stay in the order in which PlotType
    // declares its members, or the initializer does not compile. The axes follow from the style,
    // so only row 10 gets the split axes.
    return {.family = F::AcidBase,
            .input = In::Ka,
            .style = style,
            .solve = solve,
            .axes = style == St::SplitTitration ? Ax::SplitTitration : Ax::Plain,
            .record = record,
            .help = Hp::AcidBase,
            .routine = Rt::Display,
            .titleFamily = 0,
            .pictureNote = 0,
            .overlay = overlay};
}

// Metal-ligand (11-19): the Kf window and help page; the title window shows the
// complexation row for the plots and both extra rows for titrations and Solve.
constexpr PlotType metalLigand(St style, So solve, Rec record, int titleRows, bool overlay)
{
    // Axes and legend are left at Plain and Colours, for the titrations 13, 14 and 19 too.
    return {.family = F::MetalLigand,
            .input = In::Kf,
            .style = style,
            .solve = solve,
            .record = record,
            .help = Hp::MetalLigand,
            .routine = Rt::Display10,
            .titleFamily = 1,
            .titleRows = titleRows,
            .pictureNote = 1,
            .overlay = overlay};
}

// Master ion (21, 22, 25-28): the K window; the help window closes.
constexpr PlotType masterIon(St style, So solve, Rec record, bool overlay)
{
    return {.family = F::MasterIon,
            .input = In::K,
            .style = style,
            .solve = solve,
            .legend = Lg::MasterIonAndSpecies,
            .record = record,
            .help = Hp::Closes,
            .routine = Rt::Display20,
            .titleFamily = 2,
            .pictureNote = 2,
            .overlay = overlay};
}

// Precipitation titrations (23, 24): the Ks window and the solubility help page.
constexpr PlotType precipitation(St style, bool overlay)
{
    // These two codes share the legend and routine of the master-ion rows around them but have
    // their own family, and solve stays None. That keeps 24 from being taken for the pair of 25 in
    // solvePairCode.
    return {.family = F::Precipitation,
            .input = In::Ks,
            .style = style,
            .axes = Ax::PrecipitationTitration,
            .legend = Lg::MasterIonAndSpecies,
            .record = Rec::PrecipitationTitration,
            .help = Hp::Solubility,
            .routine = Rt::Display20,
            .titleFamily = 4,
            .pictureNote = 4,
            .overlay = overlay};
}

// Redox, cyclic voltammetry and Pourbaix (31-39): one title, species legends, the
// redox help page.
constexpr PlotType redox(F family, In input, St style, So solve, Ax axes, bool overlay,
                         Rec record = Rec::None)
{
    // The family is a parameter because 36 and 39 share the title, legend, help page and routine
    // of the redox rows, yet must not count as Redox.
    return {.family = family,
            .input = input,
            .style = style,
            .solve = solve,
            .axes = axes,
            .legend = Lg::Species,
            .record = record,
            .help = Hp::Redox,
            .routine = Rt::Display30,
            .titleFamily = 3,
            .pictureNote = 3,
            .overlay = overlay};
}

// Definitions pages 40-51 (Run and Title only on 51) and blank pages 52-59.
constexpr PlotType page(F family, bool run, int pictureNote)
{
    // Input, style and title keep their "none" defaults, and Overlay stays off. Row 60 is not
    // built here because it keeps the default Blank routine instead of Display40.
    return {.family = family, .routine = Rt::Display40, .pictureNote = pictureNote, .run = run};
}

constexpr PlotType definitions = page(F::Definitions, false, 0);
constexpr PlotType blankPage = page(F::BlankPage, true, 5);

// Names for the overlay argument of the row functions, so that a table row reads as a word and not
// as a bare true or false.
constexpr bool overlay = true;
constexpr bool noOverlay = false;

// The position of a row is its code; the numbers in the comments are not checked. A row put in or
// taken out in the middle shifts every later code. With too few rows the array still compiles, and
// the rows missing at the end become default "no plot" rows.
constexpr std::array<PlotType, lastPlotType + 1> table = {{
    /* 0 */ {.routine = Rt::StartText, .run = false},
    /* 1 */ acidBase(St::Distribution, So::None, Rec::AcidDistribution, overlay),
    /* 2 */ acidBase(St::LogConc, So::None, Rec::AcidLogConc, overlay),
    /* 3 */ acidBase(St::Titration, So::None, Rec::AcidTitration, overlay),
    /* 4 */ acidBase(St::TitrationDistribution, So::None, Rec::AcidTitration, overlay),
    /* 5 */ acidBase(St::Distribution, So::Concentration, Rec::SolvePH, noOverlay),
    /* 6 */ acidBase(St::LogConc, So::Concentration, Rec::SolvePH, overlay),
    /* 7 */ acidBase(St::Distribution, So::Fractions, Rec::SolveAlpha, noOverlay),
    /* 8 */ acidBase(St::LogConc, So::Fractions, Rec::SolveAlpha, noOverlay),
    /* 9 */ acidBase(St::StackedTitration, So::None, Rec::AcidTitration, noOverlay),
    /* 10 */ acidBase(St::SplitTitration, So::None, Rec::AcidTitration, noOverlay),
    /* 11 */ metalLigand(St::Distribution, So::None, Rec::MetalDistribution, 1, overlay),
    /* 12 */ metalLigand(St::LogConc, So::None, Rec::MetalLogConc, 1, overlay),
    /* 13 */ metalLigand(St::Titration, So::None, Rec::MetalTitration, 2, overlay),
    /* 14 */ metalLigand(St::TitrationDistribution, So::None, Rec::MetalTitration, 2, overlay),
    /* 15 */ metalLigand(St::Distribution, So::Concentration, Rec::SolveLigand, 2, noOverlay),
    /* 16 */ metalLigand(St::LogConc, So::Concentration, Rec::SolveLigand, 2, noOverlay),
    /* 17 */ metalLigand(St::Distribution, So::Fractions, Rec::SolveDelta, 2, noOverlay),
    /* 18 */ metalLigand(St::LogConc, So::Fractions, Rec::SolveDelta, 2, noOverlay),
    /* 19 */ metalLigand(St::StackedTitration, So::None, Rec::MetalTitration, 2, noOverlay),
    /* 20 */ {.routine = Rt::Display20, .pictureNote = 2},
    /* 21 */ masterIon(St::Distribution, So::None, Rec::MasterDistribution, overlay),
    /* 22 */ masterIon(St::LogConc, So::None, Rec::MasterLogConc, overlay),
    /* 23 */ precipitation(St::Titration, overlay),
    /* 24 */ precipitation(St::StackedTitration, noOverlay),
    /* 25 */ masterIon(St::Distribution, So::Concentration, Rec::SolveMaster, noOverlay),
    /* 26 */ masterIon(St::LogConc, So::Concentration, Rec::SolveMaster, overlay),
    /* 27 */ masterIon(St::Distribution, So::Fractions, Rec::SolveSpecies, noOverlay),
    /* 28 */ masterIon(St::LogConc, So::Fractions, Rec::SolveSpecies, noOverlay),
    /* 29 */
    {.family = F::Calculator,
     .legend = Lg::MasterIonAndSpecies,
     .record = Rec::Davies,
     .help = Hp::Closes,
     .routine = Rt::StartText,
     .pictureNote = 2,
     .run = false},
    /* 30 */
    {.legend = Lg::Species,
     .record = Rec::BaseSaturation,
     .routine = Rt::StartText,
     .pictureNote = 3,
     .run = false},
    /* 31 */
    redox(F::Redox, In::E, St::Distribution, So::None, Ax::Plain, overlay, Rec::RedoxDistribution),
    /* 32 */ redox(F::Redox, In::E, St::LogConc, So::None, Ax::Plain, overlay, Rec::RedoxLogConc),
    /* 33 */
    redox(F::Redox, In::R, St::Titration, So::None, Ax::RedoxTitration, overlay,
          Rec::RedoxTitration),
    /* 34 */
    redox(F::Redox, In::R, St::TitrationDistribution, So::None, Ax::RedoxTitrationDistribution,
          overlay, Rec::RedoxTitration),
    /* 35 */ redox(F::Redox, In::E, St::None, So::None, Ax::Frost, overlay, Rec::Frost),
    /* 36 */
    redox(F::Voltammetry, In::Cyclic, St::None, So::None, Ax::Cyclic, overlay, Rec::Cyclic),
    /* 37 */
    redox(F::Redox, In::E, St::Distribution, So::Fractions, Ax::Plain, noOverlay, Rec::SolveRedox),
    /* 38 */
    redox(F::Redox, In::E, St::LogConc, So::Fractions, Ax::Plain, noOverlay, Rec::SolveRedox),
    /* 39 */
    redox(F::Pourbaix, In::P, St::None, So::None, Ax::Pourbaix, noOverlay, Rec::Pourbaix),
    /* 40 */ definitions,
    /* 41 */ definitions,
    /* 42 */ definitions,
    /* 43 */ definitions,
    /* 44 */ definitions,
    /* 45 */ definitions,
    /* 46 */ definitions,
    /* 47 */ definitions,
    /* 48 */ definitions,
    /* 49 */ definitions,
    /* 50 */ definitions,
    /* 51 */ page(F::Definitions, true, 0),
    /* 52 */ blankPage,
    /* 53 */ blankPage,
    /* 54 */ blankPage,
    /* 55 */ blankPage,
    /* 56 */ blankPage,
    /* 57 */ blankPage,
    /* 58 */ blankPage,
    /* 59 */ blankPage,
    /* 60 */ {.family = F::BlankPage, .pictureNote = 6},
}};

// Differs from row 0: this one draws with Blank and offers Run and Title, while row 0 draws with
// StartText and offers neither.
constexpr PlotType noPlot {};

// A new titration style must be added here too, or isTitration, and through it isRedoxTitration
// and editsLigandAcid, will miss it.
bool isTitrationStyle(St s)
{
    return s == St::Titration || s == St::TitrationDistribution || s == St::SplitTitration
        || s == St::StackedTitration;
}

} // namespace

// The reference is to a constant with static storage, so a caller may keep it. No code makes this
// throw.
const PlotType &plotType(std::int64_t code)
{
    // Both ends are tested before the cast: -1 would turn into a huge index, and operator[] does
    // not check its range. 60 still reads the table; 61 gets noPlot.
    if (code < 0 || code > lastPlotType) {
        return noPlot;
    }
    return table[static_cast<std::size_t>(code)];
}

bool isAcidBase(std::int64_t code)
{
    // False for a code outside the table, since noPlot has family None; the other family tests
    // here work the same way.
    return plotType(code).family == F::AcidBase;
}

bool isMetalLigand(std::int64_t code)
{
    return plotType(code).family == F::MetalLigand;
}

bool isTitration(std::int64_t code)
{
    return isTitrationStyle(plotType(code).style);
}

bool isStackedTitration(std::int64_t code)
{
    return plotType(code).style == St::StackedTitration;
}

bool isSplitTitration(std::int64_t code)
{
    return plotType(code).style == St::SplitTitration;
}

bool isRedoxTitration(std::int64_t code)
{
    // The style alone is not enough, as 3, 13 and 23 are titrations too; the family alone would
    // let in 31 or 35.
    return isTitration(code) && plotType(code).family == F::Redox;
}

bool isSolve(std::int64_t code)
{
    // True for 5 to 8, 15 to 18, 25 to 28, 37 and 38.
    return plotType(code).solve != So::None;
}

bool isSolveConcentration(std::int64_t code)
{
    // Covers all families: 25 and 26 pass here but are neither isSolvePH nor isSolveLigand.
    return plotType(code).solve == So::Concentration;
}

bool isSolvePH(std::int64_t code)
{
    return isAcidBase(code) && isSolveConcentration(code);
}

bool isSolveAlpha(std::int64_t code)
{
    // The family test is needed because 17, 27 and 37 also solve for fractions.
    return isAcidBase(code) && plotType(code).solve == So::Fractions;
}

bool isSolveLigand(std::int64_t code)
{
    return isMetalLigand(code) && isSolveConcentration(code);
}

bool isSolveDelta(std::int64_t code)
{
    return isMetalLigand(code) && plotType(code).solve == So::Fractions;
}

bool showsPage(std::int64_t code)
{
    // 60 counts as a page through its family, though its routine is Blank. A code such as 61 also
    // draws with Blank, but its family is None, so it shows no page.
    const F f = plotType(code).family;
    return f == F::Definitions || f == F::BlankPage;
}

bool widensXTicks(std::int64_t code)
{
    const Ax a = plotType(code).axes;
    return a == Ax::SplitTitration || a == Ax::Frost;
}

bool editsLigandAcid(std::int64_t code)
{
    // Leaves out 11 and 12, which are metal-ligand but neither titrations nor Solve types.
    return isMetalLigand(code) && (isTitration(code) || isSolve(code));
}

std::int64_t solvePairCode(std::int64_t code, PlotStyle style)
{
    const PlotType &row = plotType(code);
    // Past this test the code is a Solve type, so its neighbours lie within the table.
    if (row.solve == SolveKind::None || row.style == style) {
        return code;
    }
    // The pair may be on either side, so both neighbours are tried, and all three fields must
    // match. For 7 and LogConc, 6 has the right family and style but solves for concentration, so
    // it is passed over and 8 is returned. For 8 and Distribution, 7 matches at once.
    for (const std::int64_t other : {code - 1, code + 1}) {
        const PlotType &pair = plotType(other);
        if (pair.family == row.family && pair.solve == row.solve && pair.style == style) {
            return other;
        }
    }
    // Reached when style is one that no Solve type draws: 5 with Titration finds no match in 4 or
    // 6 and stays 5.
    return code;
}

} // namespace zorva
