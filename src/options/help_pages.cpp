// The pages of the help window as data, one page per input window, each line placed by its line
// counter.

#include "options/help_pages.h"

#include "options/help_page_builder.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using help::exampleBlock;
using help::PageBuilder;
using help::plain;
using help::titrationDistribution1;
using help::titrationDistribution2;

// Builds the pieces of a reaction equation from left to right, keeping the line
// written out plainly so far as the measuring text of the next piece. A
// baseline piece that follows a raised or lowered one leaves its leading blanks
// in the measuring text, so each piece starts with its first visible character.
class Equation
{
public:
    explicit Equation(const QString &start)
    {
        pieces_.push_back(plain(start));
        plain_ = start;
    }

    Equation &base(const QString &text)
    {
        if (pieces_.back().place == HelpPlace::Baseline) {
            pieces_.back().text += text;
        } else {
            qsizetype blanks = 0;
            while (blanks < text.size() && text[blanks] == QLatin1Char(' ')) {
                ++blanks;
            }
            pieces_.push_back({text.mid(blanks), plain_ + text.left(blanks), HelpPlace::Baseline,
                               false, QString()});
        }
        plain_ += text;
        return *this;
    }
    Equation &sub(const QString &text) { return shifted(text, HelpPlace::Sub); }
    Equation &super(const QString &text) { return shifted(text, HelpPlace::Super); }

    std::vector<HelpPiece> pieces() const { return pieces_; }

private:
    Equation &shifted(const QString &text, HelpPlace place)
    {
        pieces_.push_back({text, plain_, place, false, QString()});
        plain_ += text;
        return *this;
    }

    QString plain_;
    std::vector<HelpPiece> pieces_;
};

// A constant's symbol in the label column: "K" with its subscript after it.
std::vector<HelpPiece> symbol(const QString &subscript)
{
    return {plain(QStringLiteral("K")),
            {subscript, QStringLiteral("K"), HelpPlace::Sub, false, QString()}};
}

// The raised charge text "-", "-2", "-3" ... of a charge of minus `charge`; none for 0.
QString negativeCharge(int charge)
{
    if (charge == 0) {
        return QString();
    }
    return charge == 1 ? QStringLiteral("-") : QStringLiteral("-") + QString::number(charge);
}

// Appends the acid species H(count)A with negative charge `charge` (counts of
// 1 not written, larger ones lowered; charges raised).
void acidSpecies(Equation &eq, int count, int charge)
{
    if (count >= 1) {
        eq.base(QStringLiteral("H"));
    }
    if (count >= 2) {
        eq.sub(QString::number(count));
    }
    eq.base(QStringLiteral("A"));
    if (charge > 0) {
        eq.super(negativeCharge(charge));
    }
}

// The equations of an acid with m protons: line k reads
// H(m-k+1)A^-(k-1) = H+ + H(m-k)A^-k, labelled Ka followed by k.
void acidGroup(PageBuilder &b, int m)
{
    for (int k = 1; k <= m; ++k) {
        if (k > 1) {
            b.n += 1;
        }
        Equation eq(help::indent());
        acidSpecies(eq, m - k + 1, k - 1);
        eq.base(QStringLiteral(" = H")).super(QStringLiteral("+")).base(QStringLiteral(" + "));
        acidSpecies(eq, m - k, k);
        b.line(eq.pieces(), QStringLiteral("equations"));
        b.line(symbol(QStringLiteral("a") + QString::number(k)), QStringLiteral("equations"),
               HelpStyle::Plain, help::labelColumn);
    }
}

void activityBlock(PageBuilder &b)
{
    b.block("activity corrections", HelpStyle::Plain,
            {QStringLiteral("Click on f to modify the concentrations in equilibria due"),
             QStringLiteral("to ionic strength effects. This program does not solve for"),
             QStringLiteral("the ionic strength, but if you supply an ionic strength"),
             QStringLiteral("value the equilibrium constants are modified for that"),
             QStringLiteral("ionic strength with the Davies activity corrections, f.")});
}

const QString logEntryLine
    = QStringLiteral("Uncheck Log K to enter values in scientific notation.");

} // namespace

HelpPage acidBaseHelpPage(qint64 itype)
{
    const zorva::PlotStyle style = zorva::plotType(itype).style;
    const bool titration = zorva::isTitration(itype);
    PageBuilder b;
    const QString eqs = QStringLiteral("equations");

    b.n = 1;
    b.line({plain(QStringLiteral("K   are the equilibrium constants for acid dissociations")),
            {QStringLiteral("a"), QStringLiteral("K"), HelpPlace::Sub, false, QString()}},
           eqs);
    // One group per number of protons, separated by "or".
    for (int m = 1; m <= 4; ++m) {
        if (m > 1) {
            b.n += 0.75;
            b.line({plain(QStringLiteral("or"))}, eqs);
            b.n += 0.75;
        } else {
            b.n += 1;
        }
        acidGroup(b, m);
    }
    b.n += 0.75;
    b.line({plain(QStringLiteral("etc"))}, eqs);

    b.n += 1.5;
    b.line({plain(QStringLiteral("K    is the autoionization equilibrium constant for water")),
            {QStringLiteral("w"), QStringLiteral("K"), HelpPlace::Sub, false, QString()}},
           eqs);
    b.n += 1;
    Equation water(help::indent());
    water.base(QStringLiteral("H"))
        .sub(QStringLiteral("2"))
        .base(QStringLiteral("O = H"))
        .super(QStringLiteral("+"))
        .base(QStringLiteral(" + OH"))
        .super(QStringLiteral("-"));
    b.line(water.pieces(), eqs);
    b.line(symbol(QStringLiteral("w")), eqs, HelpStyle::Plain, help::labelColumn);

    b.n += 1.5;
    b.line({plain(logEntryLine)}, QStringLiteral("log entry"));

    b.column = help::proseColumn;
    const QString chargeFirst
        = QStringLiteral("The charge on the fully protonated species is needed for");

    if (style == zorva::PlotStyle::LogConc) {
        b.block("total acid", HelpStyle::Plain,
                {QStringLiteral("Total acid is the moles/liter for the mass balance equation.")});
    }
    if (titration && !zorva::isStackedTitration(itype)) {
        b.block("analyte and titrant", HelpStyle::Plain,
                {QStringLiteral("Analyte is the moles/liter in the flask and titrant is the"),
                 QStringLiteral("moles/liter in the buret. The radio buttons select whether"),
                 QStringLiteral("the buret holds a strong acid or a strong base.")});
    }
    if (titration || zorva::isSolvePH(itype)) {
        b.block("charges", HelpStyle::Plain,
                {chargeFirst, QStringLiteral("the charge balance equation. The spectator ion"),
                 QStringLiteral("charge is needed to identify the starting species.")});
    }
    if (zorva::isSolvePH(itype)) {
        b.block("pH solved", HelpStyle::Italic,
                {QStringLiteral("The pH of the solution will be calculated.")});
    }
    if (zorva::isSolveAlpha(itype)) {
        b.block("alpha at a chosen pH", HelpStyle::Plain,
                {chargeFirst, QStringLiteral("the charge balance equation.")});
        b.block(
            "alpha at a chosen pH", HelpStyle::Italic,
            {QStringLiteral("The fraction of each species at the chosen pH will be calculated.")});
    }
    const QString acidSides1
        = QStringLiteral("a function of pH, with the more protonated species at the left");
    const QString acidSides2 = QStringLiteral("and the less protonated species at the right.");
    if (style == zorva::PlotStyle::Distribution) {
        b.block(
            "distribution", HelpStyle::Italic,
            {QStringLiteral("The plotted lines will show the relative amount of each species as"),
             acidSides1, acidSides2});
    }
    if (style == zorva::PlotStyle::LogConc) {
        b.block(
            "log concentration", HelpStyle::Italic,
            {QStringLiteral("The plotted lines will show log(concentration) of each species as"),
             acidSides1, acidSides2});
    }
    if (titration) {
        b.block("pH titration", HelpStyle::Italic,
                {QStringLiteral("The plotted lines will show the pH of the solution as a"),
                 QStringLiteral("function of the fraction of analyte that has been titrated."),
                 QStringLiteral("Click on mL to instead show mL titrant added on the x-axis.")});
    }
    if (style == zorva::PlotStyle::TitrationDistribution) {
        b.block("titration distribution", HelpStyle::Italic,
                {titrationDistribution1, titrationDistribution2});
    }
    if (zorva::isSplitTitration(itype)) {
        b.block("titration log concentration", HelpStyle::Italic,
                {QStringLiteral("The plotted lines will also show the pH of the solutions as a"),
                 QStringLiteral("function of the log(concentration) of each species.")});
    }
    exampleBlock(b);
    activityBlock(b);
    return b.page;
}

HelpPage metalLigandHelpPage(qint64 itype)
{
    const zorva::PlotStyle style = zorva::plotType(itype).style;
    const bool titration = zorva::isTitration(itype);
    const bool stacked = zorva::isStackedTitration(itype);
    const bool solve = zorva::isSolve(itype);
    PageBuilder b;
    const QString eqs = QStringLiteral("equations");
    const QString in = help::indent();

    b.n = 1;
    b.line({plain(QStringLiteral("K   are the metal ligand equilibrium formation constants")),
            {QStringLiteral("f"), QStringLiteral("K"), HelpPlace::Sub, false, QString()}},
           eqs);
    // The stepwise formations ML(k-1) + L = MLk. "+ L = ML" stands at one x on
    // every line: it is measured after "ML2 " on lines 1 to 3 and after
    // "ML(k-1) " on lines 4 to 6, whose digits are as wide as the 2.
    for (int k = 1; k <= 6; ++k) {
        b.n += 1;
        const QString c = QString::number(k <= 3 ? 2 : k - 1);
        std::vector<HelpPiece> pieces;
        pieces.push_back(plain(in + (k == 1 ? QStringLiteral("M") : QStringLiteral("ML"))));
        if (k - 1 >= 2) {
            pieces.push_back(
                {QString::number(k - 1), in + QStringLiteral("ML"), HelpPlace::Sub, false, {}});
        }
        pieces.push_back({QStringLiteral("+ L = ML"),
                          in + QStringLiteral("ML") + c + QLatin1Char(' '),
                          HelpPlace::Baseline,
                          false,
                          {}});
        if (k >= 2) {
            pieces.push_back({QString::number(k),
                              in + QStringLiteral("ML") + c + QStringLiteral(" + L = ML"),
                              HelpPlace::Sub,
                              false,
                              {}});
        }
        b.line(pieces, eqs);
        b.line(symbol(QStringLiteral("f") + QString::number(k)), eqs, HelpStyle::Plain,
               help::labelColumn);
    }

    b.n += 1.5;
    b.line({plain(logEntryLine)}, QStringLiteral("log entry"));

    b.column = help::proseColumn;
    if (style == zorva::PlotStyle::LogConc && !zorva::isSolveLigand(itype)) {
        b.block("total metal", HelpStyle::Plain,
                {QStringLiteral("Total metal is the moles/liter for the mass balance equation.")});
    }
    if (titration) {
        b.block("initial metal", HelpStyle::Plain,
                {QStringLiteral("Initial metal is the moles/liter in the flask and ligand titrant"),
                 QStringLiteral("is the moles/liter in the buret.")});
    }
    if (zorva::isSolveLigand(itype)) {
        b.block("totals for the ligand solve", HelpStyle::Plain,
                {QStringLiteral("Total metal and total ligand are the moles/liter for the"),
                 QStringLiteral("mass balance equations.")});
        b.block("pL solved", HelpStyle::Italic,
                {QStringLiteral("The pL of the solution will be calculated.")});
    }
    if (zorva::isSolveDelta(itype)) {
        b.block(
            "delta at a chosen pL", HelpStyle::Italic,
            {QStringLiteral("The fraction of each species at the chosen pL will be calculated.")});
    }
    const QString ligandSides1
        = QStringLiteral("a function of pL, with the species with more ligands at the left");
    const QString ligandSides2 = QStringLiteral("and the species with fewer ligands at the right.");
    if (style == zorva::PlotStyle::Distribution) {
        b.block(
            "distribution", HelpStyle::Italic,
            {QStringLiteral("The plotted lines will show the relative amount of each species as"),
             ligandSides1, ligandSides2});
    }
    if (style == zorva::PlotStyle::LogConc) {
        b.block(
            "log concentration", HelpStyle::Italic,
            {QStringLiteral("The plotted lines will show log(concentration) of each species as"),
             ligandSides1, ligandSides2});
    }
    if (titration) {
        b.block("pM titration", HelpStyle::Italic,
                {QStringLiteral("The plotted lines will show the pM of the solution as a"),
                 QStringLiteral("function of the fraction of ligand that has been titrated."),
                 QStringLiteral("Click on mL to instead show mL titrant added on the x-axis.")});
    }
    if (style == zorva::PlotStyle::TitrationDistribution) {
        b.block("titration distribution", HelpStyle::Italic,
                {titrationDistribution1, titrationDistribution2});
    }
    if (stacked) {
        b.block("stacked titration", HelpStyle::Italic,
                {QStringLiteral("The plotted lines will also show the pL of the solutions as a"),
                 QStringLiteral("function of the log(concentration) of each species.")});
    }
    exampleBlock(b);
    if (!titration && !solve) {
        b.block("no other ligand", HelpStyle::Plain,
                {QStringLiteral("The simplest case assumes no other ligand is present."),
                 QStringLiteral("Use the CALC button if this assumption is not true.")});
    }
    if ((titration && !stacked) || solve) {
        b.block("ligand protonation and buffer", HelpStyle::Plain,
                {QStringLiteral("The simplest case assumes that the pH is high enough that"),
                 QStringLiteral("the ligand is not protonated (the fraction of free ligand"),
                 QStringLiteral("fully deprotonated = 1) and that the base form of the buffer"),
                 QStringLiteral("does not act as a ligand (buffer formation function = 1)."),
                 QStringLiteral("Use the CALC buttons if these assumptions are not true.")});
    }
    activityBlock(b);
    return b.page;
}

HelpPage helpPage(qint64 itype)
{
    switch (zorva::plotType(itype).help) {
    case zorva::HelpKind::AcidBase:
        return acidBaseHelpPage(itype);
    case zorva::HelpKind::MetalLigand:
        return metalLigandHelpPage(itype);
    case zorva::HelpKind::Solubility:
        return solubilityHelpPage();
    case zorva::HelpKind::Redox:
        return redoxHelpPage(itype);
    case zorva::HelpKind::Empty:
    case zorva::HelpKind::Closes:
        break;
    }
    return {};
}

bool helpClosesFor(qint64 itype)
{
    return zorva::plotType(itype).help == zorva::HelpKind::Closes;
}

int helpLineStepFor(double textHeight)
{
    return static_cast<int>(std::trunc(textHeight + 1.0));
}

int helpLineStep(const Graphics &g)
{
    return helpLineStepFor(g.textHeight());
}

namespace {

// Baseline of a piece of line n (not a bar) for line step dy and text height h.
double pieceBaseline(HelpPlace place, double n, double dy, double h)
{
    const double y = helpBaseline(n, dy);
    switch (place) {
    case HelpPlace::Baseline:
        return y;
    case HelpPlace::Sub:
        return y + 0.25 * h;
    case HelpPlace::Super:
        return y - 0.25 * h;
    case HelpPlace::Numerator:
        return y - 0.5 * h;
    case HelpPlace::Denominator:
        return y + 0.5 * h;
    case HelpPlace::DenominatorSuper:
        return y + 0.3 * h;
    case HelpPlace::LineSub:
        return help::topOffset + (n + 0.2) * dy;
    case HelpPlace::Bar:
        return y - 0.3 * h;
    }
    return y;
}

void applyStyle(Graphics &g, HelpStyle style, bool italic)
{
    g.setBold(style == HelpStyle::Bold);
    g.setItalic(style == HelpStyle::Italic || italic);
}

double measured(const Graphics &g, int column, const QString &measure)
{
    return column + (measure.isEmpty() ? 0.0 : g.stringWidth(measure));
}

// The outline of text drawn in g's current font with its baseline start at (x, y).
QPainterPath outline(Graphics &g, const QString &text, double x, double y)
{
    QPainterPath path;
    path.addText(QPointF(x, y), g.painter().font(), text);
    return path;
}

// Where piece i of line starts, with g's style set for it: the column plus the
// width of its measuring text. The blanks that keep a superscript's place, or
// a "+" measured as two blanks, are narrower in this font than the text they
// stand for, so a superscript can land on a letter of the line (the raised "o"
// of the second E of the Nernst line on that "E", the "+2" of [Pb+2] on its
// bracket). A superscript that comes within 0.5 pixel of a letter of the
// line's baseline text moves to the nearest place that keeps that clearance,
// at most a text height away; every other piece stands where it is measured.
double pieceX(Graphics &g, const HelpLine &line, std::size_t i, double dy)
{
    const HelpPiece &piece = line.pieces[i];
    applyStyle(g, line.style, piece.italic);
    const double x = measured(g, line.column, piece.measure);
    if (piece.place != HelpPlace::Super) {
        return x;
    }
    const double h = g.textHeight();
    const QPainterPath own = outline(g, piece.text, x, pieceBaseline(piece.place, line.n, dy, h));
    QPainterPath letters; // the glyphs drawn on the line's baseline
    for (const HelpPiece &other : line.pieces) {
        if (other.place == HelpPlace::Baseline) {
            applyStyle(g, line.style, other.italic);
            letters.addPath(outline(g, other.text, measured(g, line.column, other.measure),
                                    helpBaseline(line.n, dy)));
        }
    }
    applyStyle(g, line.style, piece.italic);
    constexpr double clearance = 0.5; // pixels
    auto crowded = [&](double at) {
        for (const double d : {0.0, -clearance, clearance}) {
            if (letters.intersects(own.translated(at + d - x, 0))) {
                return true;
            }
        }
        return false;
    };
    if (!crowded(x)) {
        return x;
    }
    constexpr double step = 0.25; // pixels
    for (double d = step; d <= h; d += step) {
        for (const double at : {x + d, x - d}) {
            if (!crowded(at)) {
                return at;
            }
        }
    }
    return x;
}

// The ink boxes of the pieces of line placed at `place` (Super, or the
// lowered Sub and LineSub when lowered is set), line shifted down by shift.
std::vector<QRectF> pieceInk(Graphics &g, const HelpLine &line, double dy, double shift,
                             bool lowered)
{
    std::vector<QRectF> boxes;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const HelpPiece &piece = line.pieces[i];
        const bool wanted = lowered
            ? piece.place == HelpPlace::Sub || piece.place == HelpPlace::LineSub
            : piece.place == HelpPlace::Super;
        if (!wanted || piece.text.trimmed().isEmpty()) {
            continue;
        }
        const double x = pieceX(g, line, i, dy);
        const double y = pieceBaseline(piece.place, line.n, dy, g.textHeight()) + shift;
        boxes.push_back(g.inkBounds(piece.text).translated(x, y));
    }
    applyStyle(g, HelpStyle::Plain, false);
    return boxes;
}

// How far each line of page moves down, in pixels: a raised charge that
// would come within a pixel of a subscript of the line above moves its line,
// and every line below it, down just enough to keep that pixel free.
std::vector<double> lineShifts(Graphics &g, const HelpPage &page, double dy)
{
    std::vector<double> shift(page.size(), 0.0);
    std::vector<std::size_t> order(page.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&page](std::size_t a, std::size_t b) { return page[a].n < page[b].n; });
    constexpr double gap = 1.0; // pixels of white between the two
    double carry = 0.0;
    for (std::size_t o = 0; o < order.size(); ++o) {
        const HelpLine &line = page[order[o]];
        double need = 0.0;
        const std::vector<QRectF> raised = pieceInk(g, line, dy, carry, false);
        for (std::size_t p = 0; p < o && !raised.empty(); ++p) {
            const HelpLine &above = page[order[p]];
            if (above.n >= line.n || above.n < line.n - 2.0) {
                continue;
            }
            for (const QRectF &low : pieceInk(g, above, dy, shift[order[p]], true)) {
                for (const QRectF &high : raised) {
                    if (low.right() > high.left() && high.right() > low.left()) {
                        need = std::max(need, low.bottom() + gap - high.top());
                    }
                }
            }
        }
        carry += need;
        shift[order[o]] = carry;
    }
    return shift;
}

} // namespace

void drawHelpPage(Graphics &g, const HelpPage &page, double dy)
{
    const std::vector<double> shifts = lineShifts(g, page, dy);
    for (std::size_t l = 0; l < page.size(); ++l) {
        const HelpLine &line = page[l];
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            const HelpPiece &piece = line.pieces[i];
            const double x = pieceX(g, line, i, dy);
            const double y = pieceBaseline(piece.place, line.n, dy, g.textHeight()) + shifts[l];
            if (piece.place == HelpPlace::Bar) {
                g.drawLine(x, y, measured(g, line.column, piece.measureEnd), y);
            } else {
                g.drawString(piece.text, x, y);
            }
        }
        applyStyle(g, HelpStyle::Plain, false);
    }
}

HelpExtent helpPageExtent(Graphics &g, const HelpPage &page, double dy)
{
    HelpExtent e;
    const std::vector<double> shifts = lineShifts(g, page, dy);
    for (std::size_t l = 0; l < page.size(); ++l) {
        const HelpLine &line = page[l];
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            const HelpPiece &piece = line.pieces[i];
            const double x = pieceX(g, line, i, dy);
            const double h = g.textHeight();
            const double y = pieceBaseline(piece.place, line.n, dy, h) + shifts[l];
            if (piece.place == HelpPlace::Bar) {
                e.right = std::max(e.right, measured(g, line.column, piece.measureEnd));
                e.bottom = std::max(e.bottom, y);
            } else {
                e.right = std::max(e.right, x + g.stringWidth(piece.text));
                e.bottom = std::max(e.bottom, y + h - g.textAscent());
            }
        }
        applyStyle(g, HelpStyle::Plain, false);
    }
    return e;
}

void paintHelp(Graphics &g, qint64 itype, bool darkMode)
{
    if (darkMode) {
        g.setForeColor(QColor(255, 255, 255));
    }
    const int dy = helpLineStep(g);
    if (!helpClosesFor(itype)) {
        drawHelpPage(g, helpPage(itype), dy);
    }
    if (darkMode) {
        g.setForeColor(kNearBlack);
    }
}
