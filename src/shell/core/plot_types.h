#pragma once

// The plot type codes of Module1.itype and what each one is. One row per code
// 0..60 answers every question the program asks about a code (which family,
// which input window, whether it is a titration or a Solve type, how its axes,
// keep record and help page look, which menu items it offers), so no other
// code compares code numbers. A code outside 0..60, which no menu sets, reads
// the "no plot" row.
//
//   0       nothing chosen yet
//   1-10    acid-base: 1 distribution, 2 Log C, 3 titration, 4 titration with
//           the distribution, 5/6 Solve hydrogen ion, 7/8 Solve alpha fractions,
//           9 stacked titration, 10 split titration (pH beside Log C)
//   11-19   metal-ligand, in the same order: 15/16 Solve ligand, 17/18 Solve
//           delta fractions, 19 stacked titration
//   21, 22, 25-28  master ion: distribution, Log C, 25/26 Solve master ion,
//           27/28 Solve species
//   23, 24  precipitation titrations (24 stacked)
//   29      the activity-corrections calculator
//   31-39   redox: 31 distribution, 32 Log C, 33/34 titrations, 35 Frost
//           oxidation-state diagram, 36 cyclic voltammetry, 37/38 Solve redox
//           fractions, 39 Pourbaix (E against pH)
//   40-51   definitions pages
//   52-59   blank pages; 60 the blank canvas
//   20, 30  unused
// A Solve type is a pair: the odd code draws the distribution, the even code
// the Log C plot.

#include <cstdint>

namespace zorva {

inline constexpr std::int64_t noPlotType = 0; // nothing chosen
inline constexpr std::int64_t activityCalculatorType = 29;
inline constexpr std::int64_t blankCanvasType = 60;
inline constexpr std::int64_t lastPlotType = 60;

enum class PlotFamily {
    None, // nothing chosen, the unused codes, codes outside the table
    AcidBase,
    MetalLigand,
    MasterIon,
    Precipitation,
    Calculator, // activity corrections
    Redox,
    Voltammetry,
    Pourbaix,
    Definitions,
    BlankPage, // 52-60
};

// The window that takes the inputs of a plot type.
enum class InputWindow { None, Ka, Kf, K, Ks, E, R, Cyclic, P };

// The shape the families share.
enum class PlotStyle {
    None, // none of the shared shapes (Frost, cyclic voltammetry, Pourbaix, pages)
    Distribution, // fractions against the p value
    LogConc, // log concentrations against the p value
    Titration,
    TitrationDistribution, // the titration curve over the fractions
    SplitTitration, // the titration curve beside its Log C plot
    StackedTitration, // several titrant and analyte concentrations
};

enum class SolveKind {
    None,
    Concentration, // solves the free hydrogen ion, ligand or master ion
    Fractions, // the species at a chosen value (alpha, delta, species, redox fractions)
};

// What the axes code draws differently for a plot type (beside the y axis
// that its title asks for).
enum class AxisKind {
    Plain,
    SplitTitration, // x ticks at twice the usual step
    PrecipitationTitration, // titrant and analyte captions on the p scale
    RedoxTitration, // volts axis in 15 intervals, fraction axis at the right
    RedoxTitrationDistribution, // as RedoxTitration, ticks on the left edge only
    Frost, // x ticks at twice the step, half-volt axis, no fraction axis
    Cyclic, // current or volts axis; a potential x axis runs right to left unless IUPAC
    Pourbaix, // half-volt axis, no fraction axis
};

// The legend of the Log C and fraction plots.
enum class LegendKind {
    Colours, // colour rows of the species fractions
    Species, // species names right of the frame
    MasterIonAndSpecies, // the master ion in the first row, then the species
};

// The layout of the keep record.
enum class RecordKind {
    None,
    AcidDistribution,
    AcidLogConc,
    AcidTitration,
    SolvePH,
    SolveAlpha,
    MetalDistribution,
    MetalLogConc,
    MetalTitration,
    SolveLigand,
    SolveDelta,
    MasterDistribution,
    MasterLogConc,
    SolveMaster,
    SolveSpecies,
    PrecipitationTitration,
    Davies,
    BaseSaturation,
    RedoxDistribution,
    RedoxLogConc,
    Frost,
    SolveRedox,
    RedoxTitration,
    Pourbaix,
    Cyclic
};

// What the help window shows.
enum class HelpKind {
    Empty, // the window stays open with an empty page
    AcidBase,
    MetalLigand,
    Solubility,
    Redox,
    Closes, // the window closes
};

// The routine that draws a plot type code.
enum class PlotRoutine { StartText, Display, Display10, Display20, Display30, Display40, Blank };

// One row of the table. The defaults make the "no plot" row: it draws a blank
// canvas and, like the blank pages, offers Run and Title.
struct PlotType
{
    PlotFamily family = PlotFamily::None;
    InputWindow input = InputWindow::None;
    PlotStyle style = PlotStyle::None;
    SolveKind solve = SolveKind::None;
    AxisKind axes = AxisKind::Plain;
    LegendKind legend = LegendKind::Colours;
    RecordKind record = RecordKind::None;
    HelpKind help = HelpKind::Empty;
    PlotRoutine routine = PlotRoutine::Blank;
    int titleFamily = -1; // plot title and data note index 0..4; -1: no title
    int titleRows = 0; // rows the title window uncovers below the title (0..2)
    int pictureNote = 0; // data note (0..6) that names a saved picture
    bool overlay = false; // offers Overlay
    bool run = true; // offers Run and Title
};

// The row of a code; the "no plot" row for codes outside 0..60.
const PlotType &plotType(std::int64_t code);

bool isAcidBase(std::int64_t code);
bool isMetalLigand(std::int64_t code);

bool isTitration(std::int64_t code); // 3, 4, 9, 10, 13, 14, 19, 23, 24, 33, 34
bool isStackedTitration(std::int64_t code); // 9, 19, 24
bool isSplitTitration(std::int64_t code); // 10
bool isRedoxTitration(std::int64_t code); // 33, 34

bool isSolve(std::int64_t code);
bool isSolveConcentration(std::int64_t code); // 5, 6, 15, 16, 25, 26
bool isSolvePH(std::int64_t code); // 5, 6
bool isSolveAlpha(std::int64_t code); // 7, 8
bool isSolveLigand(std::int64_t code); // 15, 16
bool isSolveDelta(std::int64_t code); // 17, 18

// The metal-ligand titrations and Solve types (13-19): the acid-base window
// edits the acid constants of the ligand and holds its fixed pH.
bool editsLigandAcid(std::int64_t code);

// The code of a Solve type's pair that draws in style (Distribution or
// LogConc); the code itself when it is no Solve type or already draws so.
std::int64_t solvePairCode(std::int64_t code, PlotStyle style);

// A definitions or blank page (40-60): the canvas shows a page that the mouse
// wheel scrolls.
bool showsPage(std::int64_t code);

// The x ticks stand at twice the usual step (10 and 35).
bool widensXTicks(std::int64_t code);

} // namespace zorva
