#pragma once

// The pages of the help window as data: a page is a list of lines, each placed
// by its line counter n (baseline y = 16 + n x dy pixels, dy the line step) in a
// column, drawn in one style, and made of pieces. A piece stands at the column
// plus the width of its measuring text (the line written out plainly up to the
// piece), raised or lowered by a fraction of the text height. Building a page
// needs no font; drawHelpPage measures and draws it.

#include <QString>
#include <QtGlobal>
#include <vector>

class Graphics;

// Where a piece's baseline lies relative to its line (h = text height, dy = line step).
enum class HelpPlace {
    Baseline, // y
    Sub, // y + 0.25 h: atom counts, the letters of a constant's symbol
    Super, // y - 0.25 h: charges
    Numerator, // y - 0.5 h: top of a fraction
    Denominator, // y + 0.5 h: bottom of a fraction
    DenominatorSuper, // y + 0.3 h: a superscript inside a denominator
    LineSub, // 16 + (n + 0.2) dy: a subscript 0.2 line steps below the line
    Bar, // a fraction bar at y - 0.3 h from `measure` to `measureEnd`
};

enum class HelpStyle { Plain, Bold, Italic };

struct HelpPiece
{
    QString text;
    QString measure; // x = column + width(measure); empty: at the column
    HelpPlace place = HelpPlace::Baseline;
    bool italic = false; // drawn in italic whatever the line's style
    QString measureEnd; // Bar only: the bar ends at column + width(measureEnd)
};

struct HelpLine
{
    double n = 0; // line counter
    int column = 0; // left edge in pixels of the window's content area
    HelpStyle style = HelpStyle::Plain;
    std::vector<HelpPiece> pieces;
    QString block; // which block of the page the line belongs to (for readers and tests)
};

using HelpPage = std::vector<HelpLine>;

namespace help {
constexpr double topOffset = 16; // pixels above line 0
constexpr int leftColumn = 100; // equations and first lines, beside the icon
constexpr int labelColumn = 325; // constant symbols beside the reaction equations
constexpr int proseColumn = 50; // prose of the acid-base and metal-ligand pages
constexpr int redoxProseColumn = 40; // prose of the redox page
// The blanks that start every reaction equation of the acid-base and metal-ligand pages.
inline QString indent()
{
    return QString(19, QLatin1Char(' '));
}
} // namespace help

// The page of plot type code itype; empty for codes without a page.
HelpPage helpPage(qint64 itype);
// The acid-base page (codes 1-10) and the metal-ligand page (codes 11-19).
HelpPage acidBaseHelpPage(qint64 itype);
HelpPage metalLigandHelpPage(qint64 itype);
// The solubility page (codes 23 and 24) and the redox page (codes 31-39).
HelpPage solubilityHelpPage();
HelpPage redoxHelpPage(qint64 itype);

// The codes at whose repaint the help window closes (the master-ion family and
// the activity-correction record kind), which have no input window with a Help button.
bool helpClosesFor(qint64 itype);

// Line step dy for a text height in pixels: the height plus 1, truncated.
int helpLineStepFor(double textHeight);
// Line step dy of g's current font.
int helpLineStep(const Graphics &g);
// Baseline of line n for line step dy.
inline double helpBaseline(double n, double dy)
{
    return help::topOffset + n * dy;
}

// Draws page on g with line step dy in g's current font and colour; every
// style switched on is switched off again after its line.
void drawHelpPage(Graphics &g, const HelpPage &page, double dy);

// Lowest and rightmost pixel that page covers when drawn with g's current font
// (the lowest baseline plus the font's descent, the end of the widest piece).
struct HelpExtent
{
    double bottom = 0;
    double right = 0;
};
HelpExtent helpPageExtent(Graphics &g, const HelpPage &page, double dy);

// What the help window's paint draws for itype: the colour rule of dark mode,
// then the page. Leaves g's colour at near-black &h010101 in dark mode.
void paintHelp(Graphics &g, qint64 itype, bool darkMode);
