// The help pages of the precipitation titrations (23, 24) and of the redox
// plot types (31-39): which lines each code draws, their texts and pieces, and
// how the drawn pages look in the help window.

#include "options/help_pages.h"
#include "options/window_message.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The words here are the ones the expected page rows are written in. A style other than bold or
// italic reads as "plain", so a new style needs its own branch before the summaries can tell it
// apart.
QString styleName(HelpStyle s)
{
    return s == HelpStyle::Bold  ? QStringLiteral("bold")
        : s == HelpStyle::Italic ? QStringLiteral("italic")
                                 : QStringLiteral("plain");
}

// Every line of a page, one entry per run of lines 1 apart in one block and
// style: "name a-b style" or "name a style".
QString lineSummary(const HelpPage &page)
{
    QStringList parts;
    // The open run is held as two pointers into the page, which stays unchanged for the whole
    // loop. A null first means that no run is open.
    const HelpLine *first = nullptr;
    const HelpLine *last = nullptr;
    // Writes out the open run and closes it. Without an open run it adds nothing, so an empty page
    // gives an empty summary.
    auto flush = [&] {
        if (first == nullptr) {
            return;
        }
        QString part = first->block + QLatin1Char(' ') + QString::number(first->n);
        // A run of one line shows a single number, "constants 1 plain", and a longer one its two
        // ends, "species entry 7-10 plain".
        if (last->n != first->n) {
            part += QLatin1Char('-') + QString::number(last->n);
        }
        parts.append(part + QLatin1Char(' ') + styleName(first->style));
        first = last = nullptr;
    };
    for (const HelpLine &line : page) {
        if (first != nullptr
            && (line.block != first->block || line.style != first->style
                || line.n != last->n + 1)) {
            flush();
        }
        if (first == nullptr) {
            first = &line;
        }
        last = &line;
    }
    // The loop closes a run when the next one begins, so the last run of the page has to be closed
    // here.
    flush();
    return parts.join(QStringLiteral("; "));
}

// Finds a line by its exact position and gives the first match, or null if no line stands there.
// The pointer leads into the page passed in, so it must not be used after that page is gone.
const HelpLine *lineAt(const HelpPage &page, double n)
{
    for (const HelpLine &line : page) {
        if (line.n == n) {
            return &line;
        }
    }
    return nullptr;
}

// The texts of the lines of a block, in order (the first piece of each line).
QStringList blockTexts(const HelpPage &page, const QString &block)
{
    // The list index counts through all lines of the block, across gaps in position and changes of
    // style. A block that is not on the page gives an empty list.
    QStringList texts;
    for (const HelpLine &line : page) {
        if (line.block == block) {
            // The first piece is the main string of the line, with blanks where raised or lowered
            // characters are drawn separately. This is why the expected texts read "K   are" or "H
            // O".
            texts.append(line.pieces.at(0).text);
        }
    }
    return texts;
}

// The expected form of one help piece, built so that the tables below can list pieces in braces.
// Italic and the end measure may be left out, as upright texts that are not bars need neither.
struct Piece
{
    Piece(const char *t, const QString &m, HelpPlace p, bool i = false, const QString &end = {})
        : text(QString::fromUtf8(t))
        , measure(m)
        , place(p)
        , italic(i)
        , measureEnd(end)
    { }
    // Taken when the text is already a QString, such as the shared strings salt and ln in the
    // tables; plain literals match the constructor above exactly and go there.
    Piece(const QString &t, const QString &m, HelpPlace p, bool i = false, const QString &end = {})
        : text(t)
        , measure(m)
        , place(p)
        , italic(i)
        , measureEnd(end)
    { }
    QString text;
    // The text whose width gives the piece's distance from the start of the line; it is empty for
    // a piece that starts at the column itself.
    QString measure;
    HelpPlace place;
    bool italic;
    // Used by the fraction bars, which run from the end of measure to the end of this text.
    QString measureEnd;
};

// Compares a line with its expected pieces in drawing order. The size check leaves this function
// alone, not the calling test, so a caller looping over rows or codes goes on to the next one.
void expectPieces(const HelpLine &line, const std::vector<Piece> &expected)
{
    ASSERT_EQ(line.pieces.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The trace counts pieces from 1, while the fraction table of the Nernst test counts the
        // same list from 0.
        SCOPED_TRACE("piece " + std::to_string(i + 1) + " \"" + expected[i].text.toStdString()
                     + "\"");
        const HelpPiece &p = line.pieces[i];
        EXPECT_EQ(p.text.toStdString(), expected[i].text.toStdString());
        EXPECT_EQ(p.measure.toStdString(), expected[i].measure.toStdString());
        EXPECT_EQ(p.place, expected[i].place);
        EXPECT_EQ(p.italic, expected[i].italic);
        EXPECT_EQ(p.measureEnd.toStdString(), expected[i].measureEnd.toStdString());
    }
}

// Short names for the places, to keep the piece tables below readable.
constexpr HelpPlace base = HelpPlace::Baseline;
constexpr HelpPlace sub = HelpPlace::Sub;
constexpr HelpPlace super = HelpPlace::Super;
constexpr HelpPlace num = HelpPlace::Numerator;
constexpr HelpPlace den = HelpPlace::Denominator;
constexpr HelpPlace denSuper = HelpPlace::DenominatorSuper;
constexpr HelpPlace bar = HelpPlace::Bar;
constexpr HelpPlace lineSub = HelpPlace::LineSub;

// One parameter of the page test: a plot type code and the exact summary that lineSummary must
// give for its page.
struct PageRow
{
    qint64 code;
    const char *lines;
};

// Runs the layout test once per PageRow, each as a test of its own, so that a failure on one page
// does not hide the others.
class SolubilityRedoxPage : public GuiTest, public ::testing::WithParamInterface<PageRow>
{ };

// For the tests that go through several codes in their own loops and need no parameter.
class SolubilityRedoxHelp : public GuiTest
{ };

} // namespace

TEST_P(SolubilityRedoxPage, LinesStandWhereTheCodeNeedsThem)
{
    // The whole page is compared as a single string, so a missing, additional, moved or restyled
    // line, or a changed order of blocks, shows up in the same comparison.
    const PageRow &row = GetParam();
    const HelpPage page = helpPage(row.code);
    EXPECT_EQ(lineSummary(page).toStdString(), row.lines);
    // The first lines stand beside the icon; the redox prose starts further left.
    for (const HelpLine &line : page) {
        SCOPED_TRACE(line.n);
        const bool redoxProse = row.code >= 31 && line.n > 4.5;
        EXPECT_EQ(line.column, redoxProse ? help::redoxProseColumn : help::leftColumn);
        // Guards the access to the first piece on the next line.
        ASSERT_FALSE(line.pieces.empty());
        EXPECT_TRUE(line.pieces[0].measure.isEmpty()) << "a line starts at its column";
    }
}

// A break between runs of the same block and style marks a gap in the page: "Frost 18-19 plain;
// Frost 20.5-21.5 plain" has 1.5 steps between 19 and 20.5. Codes 23 and 24 share one layout.
INSTANTIATE_TEST_SUITE_P(
    Codes, SolubilityRedoxPage,
    ::testing::Values(
        PageRow {23,
                 "constants 1 plain; lead chloride 2.5 plain; solubility product 4 plain; "
                 "analyte and titrant 5.5 plain"},
        PageRow {24,
                 "constants 1 plain; lead chloride 2.5 plain; solubility product 4 plain; "
                 "analyte and titrant 5.5 plain"},
        PageRow {31,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "species entry 7-10 plain; constant pH 11.5 plain; "
                 "distribution 13-15 italic; example 16.5 bold"},
        PageRow {32,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "species entry 7-10 plain; constant pH 11.5 plain; mass balance 13 plain; "
                 "log concentration 14.5-17.5 italic; example 19 bold"},
        PageRow {33,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "titration species 7-8 plain; titration species 9.5-10.5 plain; "
                 "titration species 12-14 plain; titration species 15.5 plain; "
                 "titration 17-20 italic; example 21.5 bold"},
        PageRow {34,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "titration species 7-8 plain; titration species 9.5-10.5 plain; "
                 "titration species 12-14 plain; titration species 15.5 plain; "
                 "titration 17-20 italic; titration distribution 21.5-22.5 italic; "
                 "example 24 bold"},
        PageRow {35,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "species entry 7-10 plain; constant pH 11.5 plain; Frost 13-14 italic; "
                 "Frost 15.5-16.5 italic; Frost 18-19 plain; Frost 20.5-21.5 plain; "
                 "example 23 bold"},
        PageRow {36,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "voltammetry 7-11 plain; voltammetry 12.5 italic; voltammetry 14-16 plain; "
                 "voltammetry 17.5-22.5 plain; voltammetry 24-29 plain; example 30.5 bold"},
        PageRow {37,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "species entry 7-10 plain; constant pH 11.5 plain; chosen voltage 13 italic; "
                 "distribution 14.5-16.5 italic; example 18 bold"},
        PageRow {38,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "species entry 7-10 plain; constant pH 11.5 plain; mass balance 13 plain; "
                 "chosen voltage 14.5 italic; log concentration 16-19 italic; "
                 "example 20.5 bold"},
        PageRow {39,
                 "constants 1 plain; half reaction 2.5 plain; Nernst 4.5 plain; "
                 "Pourbaix 7-8 plain; Pourbaix 9.5-10.5 plain; Pourbaix 12 plain; "
                 "Pourbaix 13.5 italic; example 15 bold"}),
    [](const ::testing::TestParamInfo<PageRow> &row) {
        // Names each test by its code, as in "code31", in place of a running number. The names
        // must differ within the suite, so a code may have just one row.
        return "code" + std::to_string(row.param.code);
    });

TEST_F(SolubilityRedoxHelp, QuotedLinesAreExact)
{
    // One quoted line, found by its block and its index within that block rather than by its
    // position on the page.
    struct Row
    {
        qint64 code;
        const char *block;
        int index; // line of the block, counted over all its lines on the page
        QString text;
    };
    // Built from the code point, so the expected text does not depend on the encoding of the
    // source file.
    const QString degree = QString(QChar(0x00B0));
    const Row rows[] = {
        {23, "analyte and titrant", 0,
         "The analyte is in the flask and the titrant is in the buret."},
        {31, "species entry", 0, "List species from lowest to highest oxidation state."},
        {37, "species entry", 1, "Names will then add to the reaction equations."},
        {38, "species entry", 2, "Fill in the coefficients and the voltages."},
        {35, "species entry", 3, "If H   or H  O is on wrong side, use a negative coefficient."},
        {32, "constant pH", 0, "pH is a constant from added strong acid, strong base or buffer."},
        {38, "mass balance", 0, "Moles/liter is the total for the mass balance equation."},
        {33, "titration species", 0, "For the reductant being oxidized,"},
        {34, "titration species", 1, "list species from lowest to highest oxidation state."},
        {33, "titration species", 2, "For the oxidant being reduced,"},
        {34, "titration species", 3, "list species from highest to lowest oxidation state."},
        {33, "titration species", 4, "Names will then add to the reaction equations."},
        {34, "titration species", 5, "Fill in the coefficients and the voltages."},
        {33, "titration species", 6,
         "If H   or H  O is on wrong side, use a negative coefficient."},
        {34, "titration species", 7,
         "pH is a constant from added strong acid, strong base or buffer."},
        {35, "Frost", 0, "The plotted points will show the relative free energies of"},
        {35, "Frost", 2, "The slope of the line connecting any two points is E" + degree + " for"},
        {35, "Frost", 4, "The more reduced species occur at the left and the more"},
        {35, "Frost", 6, "It is often useful to overlay two plots with different pH to"},
        {36, "voltammetry", 0,
         "The voltage is varied according to the scan settings. The initial or "},
        {36, "voltammetry", 5,
         "The current depends on the Nernst equation and the rate constants."},
        {36, "voltammetry", 6, "In the polarographic convention, potentials become more negative"},
        {36, "voltammetry", 9,
         "Normally you plot i(V), but you can select V(t) to graph the voltage as a"},
        {36, "voltammetry", 15,
         "k   is the electron transfer rate. Change by factors of ten to see an effect."},
        {36, "voltammetry", 16,
         "k   is the first-order rate of chemical decomposition with half-life (ln 2)/k  ."},
        {36, "voltammetry", 17,
         "Non-zero values mean the redox product is not chemically stable. The "},
        {37, "chosen voltage", 0,
         "The fraction of each species at the chosen voltage will be calculated."},
        {31, "distribution", 0,
         "The plotted lines will show the relative amount of each solution species"},
        {32, "log concentration", 0,
         "The plotted lines will show log(concentration) of each species as"},
        {33, "titration", 0, "The plotted lines will show the voltage of the solution versus the "},
        {34, "titration distribution", 0,
         "The plotted lines will also show the relative amount of each"},
        {39, "Pourbaix", 0, "Name the element and the species to be plotted. The order"},
        {39, "Pourbaix", 2, "Fill in the reaction coefficients. Use negative coefficients if a"},
        {39, "Pourbaix", 4, "Fill in the voltages for the standard reduction reaction."},
        {39, "Pourbaix", 5, "The plotted areas show the primary species at that voltage and pH."},
        {24, "constants", 0, "K   are the equilibrium constants for solids dissolving."},
        {23, "lead chloride", 0, "PbCl    is an example:"},
        {36, "example", 0, "Example will supply some typical values."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.code) + " " + row.block + " " + std::to_string(row.index));
        const QStringList texts = blockTexts(helpPage(row.code), QString::fromLatin1(row.block));
        // Stops the test before an index past the end is read, which is also what happens when a
        // block name is not found and the list is empty.
        ASSERT_LT(row.index, texts.size());
        EXPECT_EQ(texts[row.index].toStdString(), row.text.toStdString());
    }

    // The degree sign of the prose is the shared state's.
    Module1.symbol_degree = QStringLiteral("deg");
    // The page is built again after the symbol has been changed, since the texts take the symbol
    // in when helpPage runs.
    const QStringList frost = blockTexts(helpPage(35), QStringLiteral("Frost"));
    EXPECT_EQ(frost[2], "The slope of the line connecting any two points is Edeg for");
    const QStringList cv = blockTexts(helpPage(36), QStringLiteral("voltammetry"));
    EXPECT_TRUE(cv[8].contains(QStringLiteral("180deg"))) << cv[8].toStdString();
    EXPECT_TRUE(cv[14].contains(QStringLiteral("Edeg "))) << cv[14].toStdString();
    // The first line keeps the raised letter o, never the degree sign.
    for (const HelpLine &line : helpPage(36)) {
        // Takes in the lines at 1, 2.5 and 4.5, the ones above the prose. With the symbol set to
        // "deg", a degree sign used there would be found as that text.
        if (line.n < 5) {
            for (const HelpPiece &p : line.pieces) {
                EXPECT_FALSE(p.text.contains(QStringLiteral("deg"))) << p.text.toStdString();
            }
        }
    }
}

TEST_F(SolubilityRedoxHelp, EquationLinesAreMeasuredOnTheirMainString)
{
    // The main string of the solubility product line. The blanks after "PbCl", "Pb", "Cl" and "K"
    // keep room for the characters set above or below the line, and the measures in the rows are
    // beginnings of this string.
    const QString salt = "PbCl  (s) = Pb     + 2 Cl      so K   = [Pb    ][Cl ]";
    struct Row
    {
        qint64 code;
        double n;
        std::vector<Piece> pieces;
    };
    // Each measure is the part of the line that stands before the piece: "+2" measured on "PbCl
    // (s) = Pb" lands right after the "Pb", in the blanks left there. Changing the wording of a
    // main string therefore means changing the measures that repeat it. In the first line of code
    // 31 the measures have the letter "o" itself in the place of a blank, which shifts the pieces
    // by the difference in width.
    const std::vector<Row> rows = {
        {23,
         1,
         {{"K   are the equilibrium constants for solids dissolving.", "", base}, {"s", "K", sub}}},
        {24, 2.5, {{"PbCl    is an example:", "", base}, {"2", "PbCl", sub}}},
        {23,
         4,
         {{salt, "", base},
          {"2", "PbCl", sub},
          {"+2", "PbCl  (s) = Pb", super},
          {"-", "PbCl  (s) = Pb     + 2 Cl", super},
          {"s", "PbCl  (s) = Pb     + 2 Cl      so K", sub},
          {"+2", "PbCl  (s) = Pb     + 2 Cl      so K   = [Pb", super},
          {"-", "PbCl  (s) = Pb     + 2 Cl      so K   = [Pb    ][Cl", super},
          {"2", salt, super}}},
        {23, 5.5, {{"The analyte is in the flask and the titrant is in the buret.", "", base}}},
        {31,
         1,
         {{"E   are the standard reduction potentials with e", "", base},
          {"o", "E", super},
          {"-", "Eo are the standard reduction potentials with e", super},
          {"on the left.", "Eo are the standard reduction potentials with e- ", base}}},
        {39,
         2.5,
         {{"O + y H   + n e   = R + z H  O", "", base},
          {"+", "O + y H", super},
          {"-", "O + y H   + n e", super},
          {"2", "O + y H   + n e   = R + z H", sub}}},
        {32,
         10,
         {{"If H   or H  O is on wrong side, use a negative coefficient.", "", base},
          {"+", "If H", super},
          {"2", "If H   or H", sub}}},
        {34,
         14,
         {{"If H   or H  O is on wrong side, use a negative coefficient.", "", base},
          {"+", "If H", super},
          {"2", "If H   or H", sub}}},
        // The rate constants' subscripts hang 0.2 line steps below their line.
        {36,
         24,
         {{"k   is the electron transfer rate. Change by factors of ten to see an effect.", "",
           base},
          {"e", "k", lineSub}}},
        {36,
         25,
         {{"k   is the first-order rate of chemical decomposition with half-life (ln 2)/k  .", "",
           base},
          {"c", "k", lineSub},
          {"c", "k   is the first-order rate of chemical decomposition with half-life (ln 2)/k",
           lineSub}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.code) + " at " + std::to_string(row.n));
        // Kept in a variable because the line found next is a pointer into it.
        const HelpPage page = helpPage(row.code);
        const HelpLine *line = lineAt(page, row.n);
        // A line missing at this position ends the test here, before the pointer is followed.
        ASSERT_NE(line, nullptr);
        expectPieces(*line, row.pieces);
    }

    // The last two lines of the rate paragraph each lower the letter after
    // their "k", which stands right before the blanks left for it.
    const HelpPage cv = helpPage(36);
    // These two lines are checked by how their pieces fit together and not by their full wording,
    // so the prose around the "k" can change without touching this test.
    for (double n : {28.0, 29.0}) {
        SCOPED_TRACE(n);
        const HelpLine *line = lineAt(cv, n);
        ASSERT_NE(line, nullptr);
        // Exactly the main string and one lowered letter, which also makes the access to the
        // second piece valid.
        ASSERT_EQ(line->pieces.size(), 2U);
        const HelpPiece &letter = line->pieces[1];
        EXPECT_EQ(letter.place, lineSub);
        EXPECT_EQ(letter.text, n == 28 ? "e" : "c");
        // The blank before the "k" makes sure that it is a word of its own and not the end of a
        // longer one.
        EXPECT_TRUE(letter.measure.endsWith(QStringLiteral(" k")));
        // The measure must be a true beginning of the main string, followed by two blanks;
        // otherwise the letter would be drawn over text or away from its "k".
        EXPECT_TRUE(line->pieces[0].text.startsWith(letter.measure + QStringLiteral("  ")));
    }
}

TEST_F(SolubilityRedoxHelp, NernstLineHasItsPiecesAndFractionBars)
{
    // The common beginnings of the measures. In ln the blanks after the minus sign leave room for
    // the fraction RT/nF; lnBlank goes on to the second minus sign and has the proton's "+" as two
    // blanks, while some measures in the list write the "+" itself.
    const QString ln = "E = E   -      ln ";
    const QString lnBlank = "E = E   -      ln [O][H  ]y = E   - ";
    // The order counts twice: expectPieces compares by index, and the table of fractions further
    // down picks bars, numerators and denominators by the same indexes. A bar has an empty text
    // and is given by its two measures.
    const std::vector<Piece> pieces = {
        {"E = E   -      ln ", "", base},
        {"o", "E = E", super},
        {"RT", "E = E  -  ", num, true},
        {"", "E = E  -  ", bar, false, "E = E  - RT "},
        {"nF", "E = E  -  ", den, true},
        {"[R]", "E = E   -      ln     ", num},
        {"", ln, bar, false, "E = E   -      ln [O][H+]y"},
        {"[O][H  ]", ln, den},
        {"+", "E = E   -      ln [O][H", denSuper},
        {"y", "E = E   -      ln [O][H  ]", denSuper, true},
        {"= E   -", "E = E   -      ln [O][H+]y ", base},
        {"o", "E = E   -      ln [O][H  ]y = E", super},
        {"0.05916", "E = E   -      ln [O][H+]y = E   - ", num},
        {"", lnBlank, bar, false, lnBlank + "0.05916"},
        {"n", lnBlank + "0.05", den, true},
        {"log", lnBlank + "0.05916 ", base},
        {"[R]", lnBlank + "0.05916 log    ", num},
        {"", lnBlank + "0.05916 log ", bar, false, lnBlank + "0.05916 log [O][H+]y"},
        {"[O][H  ]", lnBlank + "0.05916 log ", den},
        {"+", lnBlank + "0.05916 log [O][H", denSuper},
        {"y", lnBlank + "0.05916 log [O][H  ]", denSuper, true},
    };
    // The redox pages all carry the same Nernst line, so one list serves the nine codes.
    for (qint64 code = 31; code <= 39; ++code) {
        SCOPED_TRACE(code);
        const HelpPage page = helpPage(code);
        const HelpLine *nernst = lineAt(page, 4.5);
        ASSERT_NE(nernst, nullptr);
        EXPECT_EQ(nernst->block, "Nernst");
        EXPECT_EQ(nernst->style, HelpStyle::Plain);
        EXPECT_EQ(nernst->column, help::leftColumn);
        expectPieces(*nernst, pieces);
    }

    // Drawn: each bar stands between its fraction's numerator and denominator,
    // clear of both, and runs under the numerator (not all of it: where the
    // measuring texts write the proton's "+" as two blanks, bar and numerator
    // are offset by the difference of their widths).
    QImage image(475, 620, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    Graphics g(p, image.width(), image.height());
    std::vector<DrawRecord> records;
    // From here on each drawn text or line leaves a record with its position and font.
    g.setRecorder(&records);
    const int dy = helpLineStep(g);
    // The page built here lives until the end of the statement, and the line is copied into the
    // one-line page that is drawn, so the pointer from lineAt is still good when it is used.
    drawHelpPage(g, {*lineAt(helpPage(31), 4.5)}, dy);
    // One record for each of the 21 pieces, so a record has the same index as its piece in the
    // list above.
    ASSERT_EQ(records.size(), 21U);
    // Gives the rectangle of the ink of a recorded text. The font is rebuilt from the record, and
    // the bounds, which are measured from the start of the baseline, are moved to the recorded
    // point.
    auto inkOf = [](const DrawRecord &r) {
        QFont f(Graphics::fontFamily());
        f.setPixelSize(static_cast<int>(r.textSize));
        f.setItalic(r.italic);
        return QFontMetricsF(f).tightBoundingRect(r.text).translated(r.x1, r.y1);
    };
    // Bar, numerator and denominator by their place in the list above.
    const int fractions[][3] = {{3, 2, 4}, {6, 5, 7}, {13, 12, 14}, {17, 16, 18}};
    for (const auto &f : fractions) {
        SCOPED_TRACE(records[f[1]].text.toStdString());
        const DrawRecord &barLine = records[f[0]];
        // Confirms that the index really leads to a bar before its ends are used as such.
        EXPECT_EQ(barLine.kind, DrawRecord::Line);
        const QRectF top = inkOf(records[f[1]]);
        const QRectF bottom = inkOf(records[f[2]]);
        // y grows downwards, so the numerator has to end at a smaller y than the bar and the
        // denominator has to begin at a larger one.
        EXPECT_LT(top.bottom(), barLine.y1);
        EXPECT_GT(bottom.top(), barLine.y1);
        // The length that bar and numerator have in common. With a bar from 10 to 50 and a
        // numerator from 14 to 54 it is 50 - 14 = 36 of 40, or 0.9, which passes; if the two do
        // not meet at all it is negative and fails.
        const double under = std::min(barLine.x2, top.right()) - std::max(barLine.x1, top.left());
        EXPECT_GT(under, 0.75 * top.width());
    }
}

TEST_F(SolubilityRedoxHelp, DrawnPagesKeepClearOfTheButtonIconAndEachOther)
{
    // Each page as the help window draws it, saved for a person to look at:
    // inside the window, clear of the icon, the Close button and its hint,
    // and no ink pixel shared by two texts or by a text and a fraction bar.
    Module1.itype = 31;
    // The plot type is set before the window opens, so that it has a page to show from the start.
    showWindow(WindowId::Message);
    processEvents();
    WindowMessage *w = WindowMessage::ifOpen();
    ASSERT_NE(w, nullptr);
    std::vector<DrawRecord> records;
    // The recorder points to the local vector, so it has to be taken off again before this test
    // ends.
    WindowMessage::setRecorder(&records);
    // One rectangle around the button and its hint, including the space between them, which texts
    // must leave free as well.
    const QRect button = w->PushButton1->geometry().united(w->Label7->geometry());
    for (qint64 code : {23, 24, 31, 32, 33, 34, 35, 36, 37, 38, 39}) {
        SCOPED_TRACE(code);
        Module1.itype = code;
        // Removes the records of the page before, so that the check after the repaint shows that
        // this page has drawn something.
        records.clear();
        // repaint draws at once, where update would wait for the event loop; the records are
        // complete when it returns.
        w->Page->repaint();
        ASSERT_FALSE(records.empty());
        WindowMessage::setRecorder(nullptr);
        // Taking the picture paints the window again. The recorder is off meanwhile, because a
        // second set of the same records would make each text overlap its own copy.
        savePicture(w->grab().toImage(), QStringLiteral("help/page_%1").arg(code));
        WindowMessage::setRecorder(&records);

        // The ink of every text, alone, in a window-sized mask.
        std::vector<QImage> inks;
        // Runs in step with records and inks: index i means the same drawn item in all three.
        std::vector<QRect> boxes;
        for (const DrawRecord &r : records) {
            QImage mask(w->size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined contents, and leftover pixels would count as ink.
            mask.fill(Qt::transparent);
            QPainter p(&mask);
            // Smooth edges give pixels of partial alpha, which the threshold in the comparison
            // below allows for.
            p.setRenderHint(QPainter::Antialiasing);
            if (r.kind == DrawRecord::Line) {
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2));
                // A horizontal line has no height, so its box gets 1 pixel above and below;
                // otherwise the overlap search could miss the pixels of the pen.
                boxes.push_back(
                    QRectF(QPointF(r.x1, r.y1 - 1), QPointF(r.x2, r.y2 + 1)).toAlignedRect());
            } else {
                QFont f(Graphics::fontFamily());
                f.setPixelSize(static_cast<int>(r.textSize));
                f.setBold(r.bold);
                f.setItalic(r.italic);
                p.setFont(f);
                p.setPen(Qt::black);
                p.drawText(QPointF(r.x1, r.y1), r.text);
                const QFontMetricsF m(f);
                // The full layout box, with the whole ascent and advance, is used for the distance
                // to the controls and the window edge. It is usually larger than the ink, which
                // makes this check the stricter one.
                const QRectF box(r.x1, r.y1 - m.ascent(), m.horizontalAdvance(r.text), m.height());
                EXPECT_FALSE(box.intersects(button)) << r.text.toStdString();
                EXPECT_FALSE(box.intersects(w->Canvas1->geometry())) << r.text.toStdString();
                EXPECT_TRUE(QRectF(w->rect()).contains(box)) << r.text.toStdString();
                // For the comparison of texts with each other the tight ink bounds are used
                // instead, since line boxes may overlap where a raised or lowered character stands
                // close to its neighbours.
                boxes.push_back(m.tightBoundingRect(r.text).translated(r.x1, r.y1).toAlignedRect());
            }
            inks.push_back(mask);
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            // With j below i each pair is compared once and no item with itself.
            for (std::size_t j = 0; j < i; ++j) {
                // One box is widened by a pixel to take in smoothed edges outside the measured
                // bounds. Boxes that do not meet give an empty rectangle, whose bottom lies above
                // its top, so the pixel loops do not run.
                const QRect both = boxes[i].adjusted(-1, -1, 1, 1).intersected(boxes[j]);
                int shared = 0;
                // The limits are cut to the mask, as reading a pixel outside an image is not
                // valid. The comparison includes the last row because QRect::bottom is the last
                // row inside.
                for (int y = std::max(0, both.top()); y <= std::min(w->height() - 1, both.bottom());
                     ++y) {
                    for (int x = std::max(0, both.left());
                         x <= std::min(w->width() - 1, both.right()); ++x) {
                        // Adds 1 for a pixel where both masks have an alpha above 96 of 255.
                        // Alphas of 120 and 200 count as shared ink; 60 and 255 do not, so faint
                        // smoothed edges may touch.
                        shared
                            += qAlpha(inks[i].pixel(x, y)) > 96 && qAlpha(inks[j].pixel(x, y)) > 96;
                    }
                }
                // The message gives both texts with their positions, as the same short text, such
                // as "2" or "+", can occur several times on a page. For a bar the text is empty
                // and the position alone tells which it is.
                EXPECT_EQ(shared, 0)
                    << records[i].text.toStdString() << " at " << records[i].x1 << ", "
                    << records[i].y1 << " | " << records[j].text.toStdString() << " at "
                    << records[j].x1 << ", " << records[j].y1;
            }
        }
    }
    // The vector ends with this test, and the window would otherwise go on recording into it at
    // its next paint.
    WindowMessage::setRecorder(nullptr);
}
