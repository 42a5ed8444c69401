// Tests of the help pages as data: their lines, where each stands and how it is measured and drawn.

#include "options/help_pages.h"
#include "shell/graphics.h"
#include "support/pictures.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <gtest/gtest.h>

namespace {

// The prose blocks of a page after its log-entry line, one entry per run of
// lines 1 apart in one block and style: "name a-b style" or "name a style".
QString blockSummary(const HelpPage &page)
{
    // The result is empty when a page has no log-entry line, because nothing before that line is
    // ever added.
    QStringList parts;
    // Stays false through the equations and the log-entry line itself, so the summary begins with
    // the line after it.
    bool prose = false;
    // The open run is kept as two pointers into page, which stay valid because page is not changed
    // here. A null first means no run is open.
    const HelpLine *first = nullptr;
    const HelpLine *last = nullptr;
    // Writes the open run and closes it. Without an open run it does nothing, so the last call is
    // harmless on a page without prose.
    auto flush = [&] {
        if (first == nullptr) {
            return;
        }
        // QString::number drops trailing zeros, so 18.75 is written "18.75" and 10.0 just "10".
        // The expected strings rely on this form.
        QString part = first->block + QLatin1Char(' ') + QString::number(first->n);
        if (last->n != first->n) {
            part += QLatin1Char('-') + QString::number(last->n);
        }
        // A style that is neither bold nor italic is reported as plain.
        part += first->style == HelpStyle::Bold ? " bold"
            : first->style == HelpStyle::Italic ? " italic"
                                                : " plain";
        parts.append(part);
        first = last = nullptr;
    };
    for (const HelpLine &line : page) {
        if (!prose) {
            prose = line.block == QLatin1String("log entry");
            continue;
        }
        // A non-fatal check, which may stand in a function that returns a value. The summary is
        // still completed when a column is wrong.
        EXPECT_EQ(line.column, help::proseColumn) << line.n;
        // Line numbers are compared exactly. This works because positions such as 18.75 are
        // quarters, which a double holds without rounding. On page 7 "alpha at a chosen pH"
        // changes from plain 19.75 to italic 21.25, which gives two runs under one block name.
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
    // The last run has no following line to close it, so it is closed here.
    flush();
    return parts.join(QStringLiteral("; "));
}

// A line written out with its lowered pieces as _{..} and raised ones as ^{..},
// checking on the way that each piece is measured on the plain text before it
// (the pieces drawn so far plus the blanks between them).
QString markup(const HelpLine &line)
{
    // Holds the text of the pieces so far as if all stood on the baseline, with the blanks between
    // them. After "H", "2", "A" it is "H2A".
    QString plainSoFar;
    QString out;
    for (const HelpPiece &piece : line.pieces) {
        EXPECT_TRUE(piece.measure.startsWith(plainSoFar))
            << piece.measure.toStdString() << " | " << plainSoFar.toStdString();
        // What the measure has beyond the text so far. With "H2A-" drawn and the next piece
        // measured after "H2A- ", the gap is one blank.
        const QString gap = piece.measure.mid(plainSoFar.size());
        // Anything but blanks here would mean that the piece is placed after text that was not
        // drawn.
        EXPECT_TRUE(gap.trimmed().isEmpty()) << gap.toStdString();
        out += gap;
        // The gap goes in before the text, so that the next measure is compared with blanks
        // included.
        plainSoFar += gap + piece.text;
        switch (piece.place) {
        case HelpPlace::Sub:
            out += "_{" + piece.text + "}";
            break;
        case HelpPlace::Super:
            out += "^{" + piece.text + "}";
            break;
        // Baseline pieces get no mark, and neither do the places used for fractions, so markup()
        // cannot tell those apart.
        default:
            out += piece.text;
        }
    }
    return out;
}

// Returns pointers into page, so the caller has to keep the page in a variable for as long as it
// uses them. The log-entry line counts as the last equation line here, although blockSummary()
// uses it as the start of the prose.
std::vector<const HelpLine *> equationLines(const HelpPage &page)
{
    std::vector<const HelpLine *> lines;
    for (const HelpLine &line : page) {
        if (line.block == QLatin1String("equations") || line.block == QLatin1String("log entry")) {
            lines.push_back(&line);
        }
    }
    return lines;
}

// One expected line of the equation part: its position in line steps, its column and its text in
// the notation of markup().
struct EquationRow
{
    double n;
    int column;
    QString markup;
};

// The texts of the lines of a block, in order.
QStringList blockTexts(const HelpPage &page, const char *block)
{
    // Takes only the first piece of a line, which is enough for prose. The result is empty if no
    // line carries the block name.
    QStringList texts;
    for (const HelpLine &line : page) {
        if (line.block == QLatin1String(block)) {
            texts.append(line.pieces.at(0).text);
        }
    }
    return texts;
}

// The ASSERT leaves only this function. The calling test goes on, so a loop over several codes
// still reports the later ones.
void expectEquations(const HelpPage &page, const std::vector<EquationRow> &rows)
{
    const std::vector<const HelpLine *> lines = equationLines(page);
    // Must come before the loop, which uses one index for both lists.
    ASSERT_EQ(lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].markup.toStdString());
        EXPECT_EQ(lines[i]->n, rows[i].n);
        EXPECT_EQ(lines[i]->column, rows[i].column);
        EXPECT_EQ(lines[i]->style, HelpStyle::Plain);
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(markup(*lines[i]).toStdString(), rows[i].markup.toStdString());
    }
}

// The blanks in front of a reaction. Expected texts and expected measures both need them, since a
// measure starts at the beginning of the line.
const QString in = help::indent();

// Rebuilds the font of a recorded text outside Graphics, so that tests can measure and draw it on
// their own. The pixel size is a whole number, so a fraction in textSize is cut off.
QFont fontOf(const DrawRecord &r)
{
    QFont f(Graphics::fontFamily());
    f.setPixelSize(static_cast<int>(r.textSize));
    f.setBold(r.bold);
    f.setItalic(r.italic);
    return f;
}

// Pixels inside region that both texts cover with more than faint antialiasing.
int sharedInk(const DrawRecord &a, const DrawRecord &b, const QRectF &region)
{
    // Widened to whole pixels and then by one more on each side, to catch antialiased edges. A
    // region from 10.3 to 12.6 covers pixels 10 to 12 and becomes 9 to 13.
    const QRect area = region.toAlignedRect().adjusted(-1, -1, 1, 1);
    // Each text gets a mask of its own, because once both are in one image their pixels can no
    // longer be told apart.
    auto ink = [&](const DrawRecord &r) {
        QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and stray alpha values would count as ink.
        mask.fill(Qt::transparent);
        QPainter p(&mask);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(fontOf(r));
        p.setPen(Qt::black);
        // Moves the baseline point into the mask. The shift is a whole number of pixels, so the
        // text keeps its fractional position and is antialiased much as on the page.
        p.drawText(QPointF(r.x1 - area.x(), r.y1 - area.y()), r.text);
        return mask;
    };
    const QImage ma = ink(a);
    const QImage mb = ink(b);
    int shared = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            // Adds 1 where both alphas are above 96 of 255. Alphas of 200 and 60 add nothing, so a
            // faint edge touching a stroke is tolerated.
            shared += qAlpha(ma.pixel(x, y)) > 96 && qAlpha(mb.pixel(x, y)) > 96;
        }
    }
    return shared;
}

} // namespace

// Compares the whole prose layout of a page as one string, so a block that is missing, added,
// moved or restyled shows up.
TEST(HelpPages, ProseBlocksStandWhereEachCodeNeedsThem)
{
    struct Row
    {
        qint64 code;
        const char *blocks;
    };
    // Lines in a block are 1 apart and blocks 1.5 apart, starting 1.5 after the log-entry line.
    // For codes 1 to 10 that line is at 17.25 and prose starts at 18.75; for 11 to 19 it is at 8.5
    // and prose starts at 10. A block that grows by one line therefore moves all later numbers in
    // its row by 1.
    const Row rows[] = {
        {1,
         "distribution 18.75-20.75 italic; example 22.25 bold; "
         "activity corrections 23.75-27.75 plain"},
        {2,
         "total acid 18.75 plain; log concentration 20.25-22.25 italic; example 23.75 bold; "
         "activity corrections 25.25-29.25 plain"},
        {3,
         "analyte and titrant 18.75-20.75 plain; charges 22.25-24.25 plain; "
         "pH titration 25.75-27.75 italic; example 29.25 bold; "
         "activity corrections 30.75-34.75 plain"},
        {4,
         "analyte and titrant 18.75-20.75 plain; charges 22.25-24.25 plain; "
         "pH titration 25.75-27.75 italic; titration distribution 29.25-30.25 italic; "
         "example 31.75 bold; activity corrections 33.25-37.25 plain"},
        {5,
         "charges 18.75-20.75 plain; pH solved 22.25 italic; distribution 23.75-25.75 italic; "
         "example 27.25 bold; activity corrections 28.75-32.75 plain"},
        {6,
         "total acid 18.75 plain; charges 20.25-22.25 plain; pH solved 23.75 italic; "
         "log concentration 25.25-27.25 italic; example 28.75 bold; "
         "activity corrections 30.25-34.25 plain"},
        {7,
         "alpha at a chosen pH 18.75-19.75 plain; alpha at a chosen pH 21.25 italic; "
         "distribution 22.75-24.75 italic; example 26.25 bold; "
         "activity corrections 27.75-31.75 plain"},
        {8,
         "total acid 18.75 plain; alpha at a chosen pH 20.25-21.25 plain; "
         "alpha at a chosen pH 22.75 italic; log concentration 24.25-26.25 italic; "
         "example 27.75 bold; activity corrections 29.25-33.25 plain"},
        {9,
         "charges 18.75-20.75 plain; pH titration 22.25-24.25 italic; example 25.75 bold; "
         "activity corrections 27.25-31.25 plain"},
        {10,
         "analyte and titrant 18.75-20.75 plain; charges 22.25-24.25 plain; "
         "pH titration 25.75-27.75 italic; titration log concentration 29.25-30.25 italic; "
         "example 31.75 bold; activity corrections 33.25-37.25 plain"},
        {11,
         "distribution 10-12 italic; example 13.5 bold; no other ligand 15-16 plain; "
         "activity corrections 17.5-21.5 plain"},
        {12,
         "total metal 10 plain; log concentration 11.5-13.5 italic; example 15 bold; "
         "no other ligand 16.5-17.5 plain; activity corrections 19-23 plain"},
        {13,
         "initial metal 10-11 plain; pM titration 12.5-14.5 italic; example 16 bold; "
         "ligand protonation and buffer 17.5-21.5 plain; activity corrections 23-27 plain"},
        {14,
         "initial metal 10-11 plain; pM titration 12.5-14.5 italic; "
         "titration distribution 16-17 italic; example 18.5 bold; "
         "ligand protonation and buffer 20-24 plain; activity corrections 25.5-29.5 plain"},
        {15,
         "totals for the ligand solve 10-11 plain; pL solved 12.5 italic; "
         "distribution 14-16 italic; example 17.5 bold; "
         "ligand protonation and buffer 19-23 plain; activity corrections 24.5-28.5 plain"},
        {16,
         "totals for the ligand solve 10-11 plain; pL solved 12.5 italic; "
         "log concentration 14-16 italic; example 17.5 bold; "
         "ligand protonation and buffer 19-23 plain; activity corrections 24.5-28.5 plain"},
        {17,
         "delta at a chosen pL 10 italic; distribution 11.5-13.5 italic; example 15 bold; "
         "ligand protonation and buffer 16.5-20.5 plain; activity corrections 22-26 plain"},
        {18,
         "total metal 10 plain; delta at a chosen pL 11.5 italic; "
         "log concentration 13-15 italic; example 16.5 bold; "
         "ligand protonation and buffer 18-22 plain; activity corrections 23.5-27.5 plain"},
        {19,
         "initial metal 10-11 plain; pM titration 12.5-14.5 italic; "
         "stacked titration 16-17 italic; example 18.5 bold; activity corrections 20-24 plain"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(blockSummary(helpPage(row.code)).toStdString(), row.blocks);
    }
}

// Checks wording, which blockSummary() does not look at. Position and style are left to the test
// above.
TEST(HelpPages, QuotedFirstLinesAreExact)
{
    struct Row
    {
        qint64 code;
        const char *block;
        const char *firstLine;
    };
    const Row rows[] = {
        {2, "total acid", "Total acid is the moles/liter for the mass balance equation."},
        {3, "analyte and titrant", "Analyte is the moles/liter in the flask and titrant is the"},
        {9, "charges", "The charge on the fully protonated species is needed for"},
        {7, "alpha at a chosen pH", "The charge on the fully protonated species is needed for"},
        {5, "pH solved", "The pH of the solution will be calculated."},
        {1, "distribution", "The plotted lines will show the relative amount of each species as"},
        {2, "log concentration",
         "The plotted lines will show log(concentration) of each species as"},
        {3, "pH titration", "The plotted lines will show the pH of the solution as a"},
        {4, "titration distribution",
         "The plotted lines will also show the relative amount of each"},
        {10, "titration log concentration",
         "The plotted lines will also show the pH of the solutions as a"},
        {6, "example", "Example will supply some typical values."},
        {8, "activity corrections", "Click on f to modify the concentrations in equilibria due"},
        {12, "total metal", "Total metal is the moles/liter for the mass balance equation."},
        {13, "initial metal", "Initial metal is the moles/liter in the flask and ligand titrant"},
        {15, "totals for the ligand solve",
         "Total metal and total ligand are the moles/liter for the"},
        {16, "pL solved", "The pL of the solution will be calculated."},
        {17, "delta at a chosen pL",
         "The fraction of each species at the chosen pL will be calculated."},
        {11, "distribution", "The plotted lines will show the relative amount of each species as"},
        {18, "log concentration",
         "The plotted lines will show log(concentration) of each species as"},
        {19, "pM titration", "The plotted lines will show the pM of the solution as a"},
        {14, "titration distribution",
         "The plotted lines will also show the relative amount of each"},
        {19, "stacked titration", "The plotted lines will also show the pL of the solutions as a"},
        {11, "no other ligand", "The simplest case assumes no other ligand is present."},
        {14, "ligand protonation and buffer",
         "The simplest case assumes that the pH is high enough that"},
        {17, "activity corrections", "Click on f to modify the concentrations in equilibria due"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.code) + " " + row.block);
        // Kept in a variable because the iterator found below points into it.
        const HelpPage page = helpPage(row.code);
        // Finds the first line of the block in page order. Where a block has two styles, as on
        // page 7, that is its plain opening line.
        const auto it = std::find_if(page.begin(), page.end(), [&](const HelpLine &l) {
            return l.block == QLatin1String(row.block);
        });
        // Has to be fatal, as the iterator is dereferenced next.
        ASSERT_NE(it, page.end());
        // Prose has no raised or lowered parts, so the whole line is a single piece.
        ASSERT_EQ(it->pieces.size(), 1U);
        EXPECT_EQ(it->pieces[0].text.toStdString(), row.firstLine);
    }

    // Lines given in full, and block lengths.
    EXPECT_EQ(blockTexts(helpPage(4), "pH titration").at(2),
              "Click on mL to instead show mL titrant added on the x-axis.");
    EXPECT_EQ(blockTexts(helpPage(19), "pM titration").at(2),
              "Click on mL to instead show mL titrant added on the x-axis.");
    EXPECT_EQ(blockTexts(helpPage(11), "no other ligand").at(1),
              "Use the CALC button if this assumption is not true.");
    // This block has five lines, 17.5 to 21.5 on page 13, so index 4 is its last.
    EXPECT_EQ(blockTexts(helpPage(13), "ligand protonation and buffer").at(4),
              "Use the CALC buttons if these assumptions are not true.");
    // The alpha block opens like the charges block but ends the sentence on its second line.
    EXPECT_EQ(blockTexts(helpPage(7), "alpha at a chosen pH"),
              QStringList({"The charge on the fully protonated species is needed for",
                           "the charge balance equation.",
                           "The fraction of each species at the chosen pH will be calculated."}));
    // The metal-ligand page repeats the acid-base titration distribution and activity blocks.
    EXPECT_EQ(blockTexts(helpPage(14), "titration distribution"),
              blockTexts(helpPage(4), "titration distribution"));
    EXPECT_EQ(blockTexts(helpPage(16), "activity corrections"),
              blockTexts(helpPage(1), "activity corrections"));
    // Solve pairs share the continuation of their distribution and log concentration blocks.
    EXPECT_EQ(blockTexts(helpPage(5), "distribution").mid(1),
              blockTexts(helpPage(6), "log concentration").mid(1));
    // mid(1) leaves out the opening lines, which differ: one speaks of the relative amount, the
    // other of log(concentration).
    EXPECT_EQ(blockTexts(helpPage(17), "distribution").mid(1),
              blockTexts(helpPage(18), "log concentration").mid(1));
}

TEST(HelpPages, AcidBaseEquationsRunFromH4ADownToA)
{
    // Equations stand in column 100 and their constants in column 325 on the same line number.
    // Steps of one acid are 1 apart, while "or" and "etc" follow after 0.75. The list must be in
    // page order, because expectEquations() compares by index.
    const std::vector<EquationRow> rows = {
        {2, 100, "HA = H^{+} + A^{-}"},
        {2, 325, "K_{a1}"},
        {2.75, 100, "or"},
        {3.5, 100, "H_{2}A = H^{+} + HA^{-}"},
        {3.5, 325, "K_{a1}"},
        {4.5, 100, "HA^{-} = H^{+} + A^{-2}"},
        {4.5, 325, "K_{a2}"},
        {5.25, 100, "or"},
        {6, 100, "H_{3}A = H^{+} + H_{2}A^{-}"},
        {6, 325, "K_{a1}"},
        {7, 100, "H_{2}A^{-} = H^{+} + HA^{-2}"},
        {7, 325, "K_{a2}"},
        {8, 100, "HA^{-2} = H^{+} + A^{-3}"},
        {8, 325, "K_{a3}"},
        {8.75, 100, "or"},
        {9.5, 100, "H_{4}A = H^{+} + H_{3}A^{-}"},
        {9.5, 325, "K_{a1}"},
        {10.5, 100, "H_{3}A^{-} = H^{+} + H_{2}A^{-2}"},
        {10.5, 325, "K_{a2}"},
        {11.5, 100, "H_{2}A^{-2} = H^{+} + HA^{-3}"},
        {11.5, 325, "K_{a3}"},
        {12.5, 100, "HA^{-3} = H^{+} + A^{-4}"},
        {12.5, 325, "K_{a4}"},
        {13.25, 100, "etc"},
        {15.75, 100, "H_{2}O = H^{+} + OH^{-}"},
        {15.75, 325, "K_{w}"},
        {17.25, 100, "Uncheck Log K to enter values in scientific notation."},
    };
    // Reaction equations start with the 19-blank indent.
    std::vector<EquationRow> indented = rows;
    for (EquationRow &row : indented) {
        // Selects the reactions alone: "or", "etc" and the closing sentence have no equals sign,
        // and the constants stand in the other column.
        if (row.column == 100 && row.markup.contains(QLatin1Char('='))) {
            row.markup = in + row.markup;
        }
    }
    // All ten pages are held to the same equation part. They differ in the prose below it.
    for (qint64 code = 1; code <= 10; ++code) {
        SCOPED_TRACE(code);
        // A changeable copy, since the two header lines are taken out before the rest is compared.
        HelpPage page = helpPage(code);
        // The two sentences on the constants: a main string, blanks kept for
        // the subscript after its "K".
        struct Header
        {
            double n;
            const char *text;
            const char *sub;
        };
        for (const Header &h :
             {Header {1, "K   are the equilibrium constants for acid dissociations", "a"},
              Header {14.75, "K    is the autoionization equilibrium constant for water", "w"}}) {
            // Finds the header by its exact line number. No row of the list above uses 1 or 14.75.
            const auto it = std::find_if(page.begin(), page.end(),
                                         [&](const HelpLine &l) { return l.n == h.n; });
            ASSERT_NE(it, page.end());
            EXPECT_EQ(it->column, help::leftColumn);
            ASSERT_EQ(it->pieces.size(), 2U);
            EXPECT_EQ(it->pieces[0].text, h.text);
            // An empty measure means that the piece starts right at the column.
            EXPECT_EQ(it->pieces[0].measure, "");
            EXPECT_EQ(it->pieces[1].text, h.sub);
            // The subscript is placed after "K" alone and so falls into the blanks left in the
            // sentence, not after its end.
            EXPECT_EQ(it->pieces[1].measure, "K");
            EXPECT_EQ(it->pieces[1].place, HelpPlace::Sub);
            // markup() expects a measure to begin with everything drawn so far. Here the whole
            // sentence is drawn first and the subscript is measured after "K", so these lines
            // would fail there. Erasing makes the iterator invalid, and the next round searches
            // again.
            page.erase(it);
        }
        expectEquations(page, indented);
    }
}

// Spells out the measures of one reaction literally, where markup() only checks that they agree
// with the text before them.
TEST(HelpPages, LineSevenIsMeasuredPieceByPiece)
{
    const HelpPage page = helpPage(3);
    std::vector<const HelpLine *> at7;
    for (const HelpLine &line : page) {
        // Matches two lines, the reaction and its constant, which share a line number but not a
        // column.
        if (line.n == 7) {
            at7.push_back(&line);
        }
    }
    ASSERT_EQ(at7.size(), 2U);
    struct Piece
    {
        QString text;
        QString measure;
        HelpPlace place;
    };
    // Each measure is the plain text to the left of the piece, with raised and lowered characters
    // written as ordinary ones. The "+" after the second H is measured after "H2A- = H", including
    // the "2" and the "-" that are drawn off the baseline.
    const std::vector<Piece> expected = {
        {in + "H", "", HelpPlace::Baseline},
        {"2", in + "H", HelpPlace::Sub},
        {"A", in + "H2", HelpPlace::Baseline},
        {"-", in + "H2A", HelpPlace::Super},
        {"= H", in + "H2A- ", HelpPlace::Baseline},
        {"+", in + "H2A- = H", HelpPlace::Super},
        {"+ HA", in + "H2A- = H+ ", HelpPlace::Baseline},
        {"-2", in + "H2A- = H+ + HA", HelpPlace::Super},
    };
    // A different number of pieces ends the test here, before the loop reads past the shorter
    // list.
    ASSERT_EQ(at7[0]->pieces.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(at7[0]->pieces[i].text, expected[i].text) << i;
        EXPECT_EQ(at7[0]->pieces[i].measure, expected[i].measure) << i;
        EXPECT_EQ(at7[0]->pieces[i].place, expected[i].place) << i;
    }
    // In page order the constant comes after its reaction.
    EXPECT_EQ(at7[1]->column, help::labelColumn);
    ASSERT_EQ(at7[1]->pieces.size(), 2U);
    EXPECT_EQ(at7[1]->pieces[0].text, "K");
    EXPECT_TRUE(at7[1]->pieces[0].measure.isEmpty());
    EXPECT_EQ(at7[1]->pieces[1].text, "a2");
    EXPECT_EQ(at7[1]->pieces[1].measure, "K");
    EXPECT_EQ(at7[1]->pieces[1].place, HelpPlace::Sub);
}

TEST(HelpPages, MetalLigandStepsAreAlignedOnTheirPlusSign)
{
    // Line, left species with its count, where "+ L = ML" is measured from and
    // where the product's count is measured from.
    struct Row
    {
        double n;
        QString left;
        QString leftCount;
        QString plusAfter;
        QString product;
    };
    const std::vector<Row> rows = {
        {2, in + "M", "", in + "ML2 ", ""},    {3, in + "ML", "", in + "ML2 ", "2"},
        {4, in + "ML", "2", in + "ML2 ", "3"}, {5, in + "ML", "3", in + "ML3 ", "4"},
        {6, in + "ML", "4", in + "ML4 ", "5"}, {7, in + "ML", "5", in + "ML5 ", "6"},
    };
    for (qint64 code = 11; code <= 19; ++code) {
        SCOPED_TRACE(code);
        const HelpPage page = helpPage(code);
        const std::vector<const HelpLine *> lines = equationLines(page);
        // One header, six steps of two lines each, and the log-entry line: 1 + 12 + 1 = 14.
        ASSERT_EQ(lines.size(), 14U);
        EXPECT_EQ(lines[0]->n, 1);
        EXPECT_EQ(lines[0]->pieces[0].text,
                  "K   are the metal ligand equilibrium formation constants");
        EXPECT_EQ(lines[0]->pieces[1].text, "f");
        EXPECT_EQ(lines[0]->pieces[1].measure, "K");
        EXPECT_EQ(lines[0]->pieces[1].place, HelpPlace::Sub);
        EXPECT_EQ(lines[13]->n, 8.5);
        EXPECT_EQ(lines[13]->pieces[0].text,
                  "Uncheck Log K to enter values in scientific notation.");
        for (std::size_t k = 1; k <= 6; ++k) {
            const Row &row = rows[k - 1];
            const HelpLine &eq = *lines[2 * k - 1];
            const HelpLine &label = *lines[2 * k];
            SCOPED_TRACE(row.n);
            EXPECT_EQ(eq.n, row.n);
            EXPECT_EQ(eq.column, help::leftColumn);
            // The pieces are built by hand because markup() would reject these lines: after "M"
            // the measure "ML2 " leaves a gap of "L2 ", which is not blank.
            std::vector<HelpPiece> expected = {{row.left, "", HelpPlace::Baseline, false, {}}};
            if (!row.leftCount.isEmpty()) {
                expected.push_back({row.leftCount, in + "ML", HelpPlace::Sub, false, {}});
            }
            expected.push_back({"+ L = ML", row.plusAfter, HelpPlace::Baseline, false, {}});
            if (!row.product.isEmpty()) {
                expected.push_back(
                    {row.product, row.plusAfter + "+ L = ML", HelpPlace::Sub, false, {}});
            }
            ASSERT_EQ(eq.pieces.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(eq.pieces[i].text, expected[i].text) << i;
                EXPECT_EQ(eq.pieces[i].measure, expected[i].measure) << i;
                EXPECT_EQ(eq.pieces[i].place, expected[i].place) << i;
            }
            EXPECT_EQ(label.n, row.n);
            EXPECT_EQ(label.column, help::labelColumn);
            EXPECT_EQ(markup(label), "K_{f" + QString::number(k) + "}");
        }
    }

    // Drawn, "+ L = ML" starts at one x on all six lines.
    QImage image(475, 620, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    Graphics g(p, image.width(), image.height());
    std::vector<DrawRecord> records;
    // Only the recorded calls are examined, so the image can stay unfilled.
    g.setRecorder(&records);
    drawHelpPage(g, helpPage(11), helpLineStep(g));
    std::vector<double> xs;
    for (const DrawRecord &r : records) {
        if (r.text == QLatin1String("+ L = ML")) {
            xs.push_back(r.x1);
        }
    }
    // Makes sure that all six were found. With an empty list the loop below would check nothing.
    ASSERT_EQ(xs.size(), 6U);
    for (double x : xs) {
        EXPECT_NEAR(x, xs[0], 1e-9);
    }
}

// Three cases are told apart: no page and no closing, no page but closing, and a page without
// closing. No code listed here both has a page and closes the help.
TEST(HelpPages, OnlyTheFourFamiliesWithAHelpButtonHavePages)
{
    for (qint64 code : {0, 20, 30, 40, 51, 60, -1, 99}) {
        EXPECT_TRUE(helpPage(code).empty()) << code;
        EXPECT_FALSE(helpClosesFor(code)) << code;
    }
    // Codes without a page for which helpClosesFor() is still true.
    for (qint64 code : {21, 22, 25, 26, 27, 28, 29}) {
        EXPECT_TRUE(helpPage(code).empty()) << code;
        EXPECT_TRUE(helpClosesFor(code)) << code;
    }
    for (qint64 code : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                        16, 17, 18, 19, 23, 24, 31, 32, 33, 34, 35, 36, 37, 38, 39}) {
        EXPECT_FALSE(helpPage(code).empty()) << code;
        EXPECT_FALSE(helpClosesFor(code)) << code;
    }
}

TEST(HelpPages, LineStepIsTheTextHeightPlusOneTruncated)
{
    // 15.9 + 1 = 16.9 is cut to 16, not rounded to 17. Likewise 13.969 gives 14.
    EXPECT_EQ(helpLineStepFor(15.9), 16);
    EXPECT_EQ(helpLineStepFor(16.0), 17);
    EXPECT_EQ(helpLineStepFor(13.969), 14);
}

// Uses a made-up page that has each kind of piece, among them the fraction places, and compares
// the recorded positions with ones worked out by hand.
TEST(HelpPages, PainterPlacesEveryKindOfPiece)
{
    QImage image(475, 620, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    Graphics g(p, image.width(), image.height());
    // Vertical offsets are fractions of this height, so the expected values follow the font in
    // use.
    const double h = g.textHeight();
    const double dy = 17;
    // A measure is used only for its width and need not occur in the line, as with "k". The bar
    // has no text: it runs from the width of its measure to the width of its last field. The
    // fourth field of a piece turns on italic for that piece alone.
    const HelpPage page = {
        {2,
         40,
         HelpStyle::Italic,
         {{"E = E", "", HelpPlace::Baseline, false, {}},
          {"o", "E = E", HelpPlace::Super, false, {}},
          {"RT", "E = E  ", HelpPlace::Numerator, false, {}},
          {"", "E = E  ", HelpPlace::Bar, false, "E = E  RT"},
          {"nF", "E = E  ", HelpPlace::Denominator, false, {}},
          {"y", "E = E  RT", HelpPlace::DenominatorSuper, false, {}},
          {"2", "E", HelpPlace::Sub, false, {}},
          {"e", "k", HelpPlace::LineSub, false, {}}},
         "test"},
        {3.5, 100, HelpStyle::Bold, {{"bold", "", HelpPlace::Baseline, false, {}}}, "test"},
        {4.5, 100, HelpStyle::Plain, {{"x", "", HelpPlace::Baseline, true, {}}}, "test"},
    };
    std::vector<DrawRecord> records;
    g.setRecorder(&records);
    drawHelpPage(g, page, dy);
    // Eight pieces on the first line and one on each of the others. The bar counts too, as a line
    // record.
    ASSERT_EQ(records.size(), 10U);

    // The first line is drawn in italic, so the widths used by at() have to be taken in italic as
    // well.
    g.setItalic(true);
    auto at = [&](const char *measure) { return 40 + g.stringWidth(QString::fromLatin1(measure)); };
    const double y = 16 + 2 * dy;
    struct Expect
    {
        const char *text;
        double x, y;
    };
    // Smaller y is higher up. The offsets are parts of the text height except for the last piece,
    // which is lowered by 0.2 of a line step: 16 + 2.2 * 17 = 53.4.
    const Expect expected[] = {
        {"E = E", 40, y},
        {"o", at("E = E"), y - 0.25 * h},
        {"RT", at("E = E  "), y - 0.5 * h},
        {"", 0, 0}, // the bar, checked below
        {"nF", at("E = E  "), y + 0.5 * h},
        {"y", at("E = E  RT"), y + 0.3 * h},
        {"2", at("E"), y + 0.25 * h},
        {"e", at("k"), 16 + 2.2 * dy},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        // Index 3 is the bar, whose entry in the list is only there to keep the indexes in step.
        if (i == 3) {
            EXPECT_EQ(records[i].kind, DrawRecord::Line);
            EXPECT_NEAR(records[i].x1, at("E = E  "), 1e-9);
            EXPECT_NEAR(records[i].x2, at("E = E  RT"), 1e-9);
            // Equal y at both ends makes the bar level. It lies 0.3 of the text height above the
            // baseline, between the numerator's baseline and the denominator's.
            EXPECT_NEAR(records[i].y1, y - 0.3 * h, 1e-9);
            EXPECT_NEAR(records[i].y2, y - 0.3 * h, 1e-9);
            continue;
        }
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(records[i].kind, DrawRecord::Text);
        EXPECT_EQ(records[i].text, QString::fromLatin1(expected[i].text));
        EXPECT_NEAR(records[i].x1, expected[i].x, 1e-9);
        EXPECT_NEAR(records[i].y1, expected[i].y, 1e-9);
        EXPECT_TRUE(records[i].italic);
        EXPECT_FALSE(records[i].bold);
    }
    EXPECT_TRUE(records[8].bold);
    EXPECT_FALSE(records[8].italic);
    // Half line numbers are placed exactly, here at 16 + 3.5 * 17 = 75.5.
    EXPECT_NEAR(records[8].y1, 16 + 3.5 * dy, 1e-9);
    // A piece in italic on a plain line.
    EXPECT_TRUE(records[9].italic);
    EXPECT_FALSE(records[9].bold);
    EXPECT_EQ(records[9].x1, 100);
    // Every style is off again after its line.
    g.setRecorder(nullptr);
    // Drawn a second time because the test itself switched italic on above. The last line is plain
    // with an italic piece, so the style of a single piece has to be reset too.
    drawHelpPage(g, page, dy);
    EXPECT_FALSE(g.bold());
    EXPECT_FALSE(g.italic());
}

TEST(HelpPages, DarkModeDrawsWhiteAndEndsNearBlack)
{
    QImage image(475, 620, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // One code with a page and two without, of which 21 is a code that closes the help.
    for (qint64 code : {1, 0, 21}) {
        SCOPED_TRACE(code);
        Graphics g(p, image.width(), image.height());
        std::vector<DrawRecord> records;
        g.setRecorder(&records);
        paintHelp(g, code, true);
        for (const DrawRecord &r : records) {
            EXPECT_EQ(r.color, QColor(255, 255, 255)) << r.text.toStdString();
        }
        // Something is drawn for code 1 and nothing for the other two.
        EXPECT_EQ(records.empty(), code != 1);
        // The final colour is set even when there was no page to draw.
        EXPECT_EQ(g.foreColor(), QColor(1, 1, 1));
    }
    Graphics g(p, image.width(), image.height());
    std::vector<DrawRecord> records;
    g.setRecorder(&records);
    paintHelp(g, 13, false);
    // Without any record the colour loop below would pass without checking anything.
    ASSERT_FALSE(records.empty());
    for (const DrawRecord &r : records) {
        EXPECT_EQ(r.color, QColor(0, 0, 0));
    }
    EXPECT_EQ(g.foreColor(), QColor(0, 0, 0));
}

TEST(HelpPages, DrawnPagesNeitherOverlapNorLeaveTheWindow)
{
    // Every text of every page, drawn in the page font: inside the 475-pixel-wide
    // window, clear of the icon (20, 16, 64 x 64), and no ink pixel shared by
    // two texts (raised and lowered pieces touch the box of the text before
    // them on purpose, so the boxes alone do not tell).
    QImage image(475, 620, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Limited to the acid-base and metal-ligand pages. The next test also covers the pages with
    // higher codes.
    for (qint64 code = 1; code <= 19; ++code) {
        SCOPED_TRACE(code);
        Graphics g(p, image.width(), image.height());
        std::vector<DrawRecord> records;
        g.setRecorder(&records);
        const int dy = helpLineStep(g);
        const HelpPage page = helpPage(code);
        drawHelpPage(g, page, dy);
        // boxes[i] belongs to records[i], since every record adds exactly one box. A text is
        // compared with the earlier ones before its own box is added, so each pair is looked at
        // once and no text meets itself.
        std::vector<QRectF> boxes;
        for (const DrawRecord &r : records) {
            const QRectF box
                = QFontMetricsF(fontOf(r)).tightBoundingRect(r.text).translated(r.x1, r.y1);
            EXPECT_GE(box.left(), 0) << r.text.toStdString();
            // Leaves a margin of 10 pixels, so ink may reach x = 465 at most.
            EXPECT_LE(box.right(), 475 - 10) << r.text.toStdString();
            EXPECT_FALSE(box.intersects(QRectF(20, 16, 64, 64))) << r.text.toStdString();
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                // The quick box test comes first, and the two masks are drawn only for pairs that
                // could touch.
                if (box.intersects(boxes[i])) {
                    EXPECT_EQ(sharedInk(r, records[i], box.intersected(boxes[i])), 0)
                        << r.text.toStdString() << " at " << r.x1 << ", " << r.y1 << " | "
                        << records[i].text.toStdString() << " at " << records[i].x1 << ", "
                        << records[i].y1;
                }
            }
            boxes.push_back(box);
        }
        const HelpExtent e = helpPageExtent(g, page, dy);
        // The last line's baseline plus the part of the text height below it. On page 11 the last
        // line is 21.5, so with a step of 17 the baseline is 16 + 365.5 = 381.5. This relies on
        // the lowest line being the last in the page.
        EXPECT_NEAR(e.bottom, 16 + page.back().n * dy + g.textHeight() - g.textAscent(), 1e-9);
        for (const QRectF &box : boxes) {
            // The reported extent has to enclose what was drawn, with one pixel of slack.
            EXPECT_LE(box.bottom(), e.bottom + 1);
            EXPECT_LE(box.right(), e.right + 1);
        }
    }
}

TEST(HelpPages, RaisedChargesKeepClearOfTheSubscriptsAbove)
{
    // "H2A-2" under "H3A-": the raised charge of a line comes no nearer
    // than a pixel to a subscript of the line above it, on every page.
    QImage scratch(4, 4, QImage::Format_RGB32);
    // A second painter, used only for measuring, so that changing its font does not disturb the
    // drawing and it still works after p has ended.
    QPainter sp(&scratch);
    Graphics measure(sp, 4, 4);
    // Runs through all codes from 0 to 60 and skips those without a page, so a page added in this
    // range is checked without a change here.
    for (qint64 code = 0; code <= 60; ++code) {
        const HelpPage page = helpPage(code);
        if (page.empty()) {
            continue;
        }
        SCOPED_TRACE(code);
        QImage image(475, 700, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        Graphics g(p, image.width(), image.height());
        std::vector<DrawRecord> records;
        g.setRecorder(&records);
        drawHelpPage(g, page, helpLineStep(g));
        // Ends painting before the image is saved. Graphics g must not draw after this point.
        p.end();
        if (code == 1) {
            savePicture(image, QStringLiteral("help/acid_base"));
        }
        // The text records follow the pieces in order; bars draw lines.
        struct Ink
        {
            QRectF box;
            double n;
            HelpPlace place;
        };
        std::vector<Ink> inks;
        // Walks through the records in step with the pieces, to join the position of a text with
        // its line number and place, which a record does not hold.
        std::size_t next = 0;
        for (const HelpLine &line : page) {
            for (const HelpPiece &piece : line.pieces) {
                // A bar has no text record, so taking one for it would shift all later pairs.
                if (piece.place == HelpPlace::Bar) {
                    continue;
                }
                while (next < records.size() && records[next].kind != DrawRecord::Text) {
                    ++next;
                }
                // Stops the test if there are fewer text records than pieces, before the list is
                // read past its end.
                ASSERT_LT(next, records.size());
                const DrawRecord &r = records[next++];
                // Size and style must match the record, or inkBounds() would measure another font
                // than the one drawn.
                measure.setTextSize(r.textSize);
                measure.setBold(r.bold);
                measure.setItalic(r.italic);
                // A blank text has no ink to compare, but its record has already been used up, so
                // the pairing holds.
                if (!r.text.trimmed().isEmpty()) {
                    inks.push_back(
                        {measure.inkBounds(r.text).translated(r.x1, r.y1), line.n, piece.place});
                }
            }
        }
        for (const Ink &high : inks) {
            if (high.place != HelpPlace::Super) {
                continue;
            }
            for (const Ink &low : inks) {
                // Both kinds of lowered text count, the one placed by text height and the one
                // placed by line step.
                const bool lowered = low.place == HelpPlace::Sub || low.place == HelpPlace::LineSub;
                if (!lowered || low.n >= high.n || low.n < high.n - 2.0
                    || low.box.right() <= high.box.left() || high.box.right() <= low.box.left()) {
                    continue;
                }
                // y grows downwards, so this is the free space between the two. The small
                // tolerance lets a gap of exactly one pixel pass despite rounding.
                EXPECT_GE(high.box.top() - low.box.bottom(), 1.0 - 1e-9)
                    << "line " << high.n << " over line " << low.n;
            }
        }
    }
}
