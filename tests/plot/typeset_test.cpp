// Chemical text: cpos, subscript (counts lowered, charges raised), formulacharge
// and the caption column drawn by label. Drawing is checked through the records
// of Graphics (one record per piece) and, for the look, through the pixels.

#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr Integer int64max = std::numeric_limits<Integer>::max();
constexpr Integer int64min = std::numeric_limits<Integer>::min();

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Whether text holds a surrogate that is not half of a pair.
bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) {
                return true;
            }
            ++i;
        } else if (text.at(i).isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

QString repeated(const QString &unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

// ---------------------------------------------------------------------------
// cpos

TEST(Cpos, FindsTheEarliestListedCharacterNotTheLeftmost)
{
    struct Case
    {
        const char *text;
        const char *characters;
        Integer start;
        Integer expected;
    };
    const Case cases[] = {
        {"Fe-2+", "+-", 1, 5}, // the plus sign is listed first, although "-" stands at 3
        {"Fe-2+", "-+", 1, 3},
        {"Fe-2+", "-", 4, 0},
        {"Fe-2+-", "-", 4, 6},
        {"Fe-2+", "+", 5, 5},
        {"Fe-2+", "+-", 6, 0}, // start just beyond the text
        {"Fe-2+", "+-", 100, 0}, // far beyond
        {"Fe-2+", "+-", int64max, 0},
        {"Fe-2+", "+-", 0, 5}, // a start before the text searches all of it
        {"Fe-2+", "-", -7, 3},
        {"Fe-2+", "-", int64min, 3},
        {"Fe-2+", "", 1, 0}, // empty list
        {"", "+-", 1, 0}, // empty text
        {"", "", 0, 0},
        {"pH", "P", 1, 1}, // letter case is ignored
        {"LOG C", "g", 1, 3},
        {"AgCl(s) with 0.01 M K+", "+- ", 1, 22},
        {"Cl-", "+- ", 1, 3},
        {":Data", ":", 1, 1},
        {"Fé³⁺", "+-", 1, 0}, // superscript signs are not signs
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Module1.cpos(QString::fromUtf8(c.text), QString::fromUtf8(c.characters), c.start),
                  c.expected)
            << c.text << " / " << c.characters << " from " << c.start;
    }
}

// ---------------------------------------------------------------------------
// formulacharge

TEST(FormulaCharge, ReadsTheChargeAtTheEndOfAFormula)
{
    struct Case
    {
        const char *formula;
        Integer charge;
    };
    const Case cases[] = {
        {"Ag+", 1},
        {"K+", 1},
        {"NH4+", 1},
        {"Cl-", -1},
        {"AgCl2-", -1},
        {"AgCl3-2", -2},
        {"AgCl4-3", -3},
        {"SO4-2", -2},
        {"Fe+3", 3},
        {"Cu(NH3)4+2", 2},
        {"AgCl(aq)", 0},
        {"AgCl(s)", 0},
        {"H2O", 0},
        {"", 0},
        {"Fe-2+", 1}, // the plus sign wins, and nothing follows it
        {"Fe-Ox", -1}, // a hyphen with no number after it
        {"X+2.5", 2}, // a fractional count is cut toward zero
        {"X-2.9", -2}, //
        {"X+0.5", 0}, // ... also below one
        {"Ca+ 2", 2}, // the number after the sign may follow blanks
        {"Ca+2 ", 2}, //
        {"+", 1}, // only signs
        {"-", -1}, //
        {"+-+-+-", 1}, //
        {"123", 0}, // digits only
        {"X-1e30", -1'000'000'000}, // absurd charges are held at a billion
        {"X+1e999", 1'000'000'000}, //
        {"X+-3", 1}, // "-3" after the sign reads -3, not > 0
        {"Fé³⁺", 0}, // non-ASCII signs are not signs
        {"X−2", 0}, // U+2212 is not a sign either
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Module1.formulacharge(QString::fromUtf8(c.formula)), c.charge) << c.formula;
    }
    EXPECT_EQ(Module1.formulacharge(repeated(QStringLiteral("+-"), 50000)), 1);
    EXPECT_EQ(Module1.formulacharge(QStringLiteral("X-") + repeated(QStringLiteral("9"), 5000)),
              -1'000'000'000);
}

// ---------------------------------------------------------------------------
// subscript

class TypesetTest : public ::testing::Test
{
protected:
    static constexpr int width = 1200;
    static constexpr int height = 500;

    TypesetTest()
        : image(blank(width, height))
        , painter(&image)
        , g(painter, width, height)
    {
        g.setTextSize(19);
        g.setRecorder(&records);
    }

    // The drawn pieces as tokens: the text followed by "_" when lowered a quarter
    // line, "^" when raised a quarter line, nothing when on the baseline y.
    QStringList tokens(double y) const
    {
        const double quarter = 0.25 * g.textHeight();
        QStringList out;
        for (const DrawRecord &r : records) {
            const double shift = (r.y1 - y) / quarter;
            QString mark;
            if (std::abs(shift - 1.0) < 1e-6) {
                mark = QStringLiteral("_");
            } else if (std::abs(shift + 1.0) < 1e-6) {
                mark = QStringLiteral("^");
            } else if (std::abs(shift) > 1e-6) {
                mark = QStringLiteral("?");
            }
            out << r.text + mark;
        }
        return out;
    }

    QImage image;
    QPainter painter;
    Graphics g;
    std::vector<DrawRecord> records;
};

TEST_F(TypesetTest, LowersCountsAndRaisesChargesAtThePlainWidthBeforeThem)
{
    // text, the same text as it takes room when drawn plain, and its pieces.
    struct Case
    {
        const char *text;
        const char *plain;
        QStringList pieces;
    };
    const Case cases[] = {
        {"SO4-2", "SO4-2", {"S", "O", "4_", "-^", "2^"}},
        {"Fe(OH)2+", "Fe(OH)2+", {"F", "e", "(", "O", "H", ")", "2_", "+^"}},
        {"AgCl3-2", "AgCl3-2", {"A", "g", "C", "l", "3_", "-^", "2^"}},
        {"H2O", "H2O", {"H", "2_", "O"}},
        {"H2PO4-", "H2PO4-", {"H", "2_", "P", "O", "4_", "-^"}},
        {"NH4+", "NH4+", {"N", "H", "4_", "+^"}},
        {"Cu(NH3)4+2", "Cu(NH3)4+2", {"C", "u", "(", "N", "H", "3_", ")", "4_", "+^", "2^"}},
        {"Fe-2+", "Fe-2+", {"F", "e", "-_", "2_", "+^"}}, // the plus sign is the charge sign
        {"A-B+", "A-B+", {"A", "-_", "B", "+^"}},
        {"1.5e-3",
         "1.5e-3",
         {"1_", ".", "5_", "e", "-^", "3^"}}, // a dot with a sign: per character
        {"AgCl(s) with 0.01 M K+",
         "AgCl(s) with 0.01 M K+",
         {"A", "g", "C", "l", "(", "s", ")", "w", "i", "t", "h", "0.01", "M", "K", "+^"}},
        {"Log Ka1", "Log Ka1", {"L", "o", "g", "K", "a", "1_"}},
        {"Eqn \\3", "Eqn 3", {"E", "q", "n", "3"}}, // a "\" word is drawn plain without it
        {"a\\b2", "\\b2", {"\\b2"}}, // ... whatever its first character
        {"\\", "", {}},
        {":Data 2", "Data 2", {"Data 2"}}, // a leading ":" turns formatting off
        {"a:2", "a:2", {"a", ":", "2_"}}, // elsewhere it is an ordinary character
        {"x  y2", "x  y2", {"x", "y", "2_"}}, // two blanks leave a double gap
        {" H2", " H2", {"H", "2_"}},
        {"10", "10", {"1_", "0_"}},
        {"+-+", "+-+", {"+^", "-^", "+^"}},
        {"--", "--", {"-^", "-^"}},
        {"Fé2+", "Fé2+", {"F", "é", "2_", "+^"}},
        {"😀2+", "😀2+", {"😀", "2_", "+^"}}, // a surrogate pair stays one character
        {"", "", {}},
        {":", "", {}},
        {" ", "", {}},
    };
    const double x = 40.0;
    const double y = 100.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        records.clear();
        Module1.subscript(g, QString::fromUtf8(c.text), static_cast<Single>(x),
                          static_cast<Single>(y));
        QStringList expected;
        for (const QString &p : c.pieces) {
            expected << p;
        }
        EXPECT_EQ(tokens(y).join(QLatin1Char(' ')).toStdString(),
                  expected.join(QLatin1Char(' ')).toStdString());

        // Each piece starts at the plain width of everything before it.
        const QString plain = QString::fromUtf8(c.plain);
        qsizetype cursor = 0;
        for (const DrawRecord &r : records) {
            const qsizetype at = plain.indexOf(r.text, cursor);
            ASSERT_GE(at, 0) << r.text.toStdString();
            EXPECT_NEAR(r.x1, x + g.stringWidth(plain.left(at)), 1e-9) << r.text.toStdString();
            EXPECT_EQ(r.textSize, 19.0);
            EXPECT_FALSE(r.bold);
            EXPECT_FALSE(r.italic);
            cursor = at + r.text.size();
        }
    }
}

TEST_F(TypesetTest, OffsetIsAQuarterLineAtEverySizeAndStyleIsKept)
{
    // 19 px: the screen's plot text; 128 px: a landscape page (bord 255); 9 px: a
    // picture saved at one half.
    for (const double size : {19.0, 128.0, 9.0}) {
        SCOPED_TRACE(size);
        g.setTextSize(size);
        g.setBold(true);
        g.setItalic(true);
        records.clear();
        Module1.subscript(g, QStringLiteral("Fe+3"), 10.0f, 300.0f);
        ASSERT_EQ(records.size(), 4u);
        const double quarter = 0.25 * g.textHeight();
        EXPECT_GT(quarter, 0.2 * size); // a quarter of a line, not of the font size alone
        EXPECT_DOUBLE_EQ(records[0].y1, 300.0);
        EXPECT_DOUBLE_EQ(records[1].y1, 300.0);
        EXPECT_DOUBLE_EQ(records[2].y1, 300.0 - quarter);
        EXPECT_DOUBLE_EQ(records[3].y1, 300.0 - quarter);
        for (const DrawRecord &r : records) {
            EXPECT_EQ(r.textSize, size);
            EXPECT_TRUE(r.bold);
            EXPECT_TRUE(r.italic);
        }
        // The typesetting changes nothing of the surface's settings.
        EXPECT_EQ(g.textSize(), size);
        EXPECT_TRUE(g.bold());
        EXPECT_TRUE(g.italic());
    }
}

// Ink rows of the darkest pixels within columns [x1, x2) of image.
std::pair<int, int> inkRows(const QImage &image, double x1, double x2)
{
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = static_cast<int>(std::ceil(x1)); x < static_cast<int>(x2); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {top, bottom};
}

TEST_F(TypesetTest, LoweredAndRaisedGlyphsSitAQuarterLineOffTheBaseline)
{
    g.setForeColor(QColor(1, 1, 1));
    const double quarter = 0.25 * g.textHeight();
    ASSERT_GT(quarter, 4.0); // 19 px DejaVu Sans: a line of about 22 px

    // H2O: the 2 sits a quarter line below the H.
    Module1.subscript(g, QStringLiteral("H2O"), 20.0f, 100.0f);
    const double h = g.stringWidth(QStringLiteral("H"));
    const double h2 = g.stringWidth(QStringLiteral("H2"));
    const auto hInk = inkRows(image, 20.0 + 1, 20.0 + h - 1);
    const auto twoInk = inkRows(image, 20.0 + h + 1, 20.0 + h2 - 1);
    EXPECT_NEAR(twoInk.second - hInk.second, quarter, 1.5);

    // Fe+3: the 3 sits a quarter line above the F.
    Module1.subscript(g, QStringLiteral("Fe+3"), 20.0f, 200.0f);
    const double f = g.stringWidth(QStringLiteral("F"));
    const double fe = g.stringWidth(QStringLiteral("Fe+"));
    const double fe3 = g.stringWidth(QStringLiteral("Fe+3"));
    const auto fInk = inkRows(image, 20.0 + 1, 20.0 + f - 1);
    const auto threeInk = inkRows(image, 20.0 + fe + 1, 20.0 + fe3 - 1);
    EXPECT_NEAR(fInk.second - threeInk.second, quarter, 1.5);
}

TEST_F(TypesetTest, LongTextsDrawOnlyWhatReachesTheSurface)
{
    // About 33 000 characters, the most a text field holds.
    QStringList words;
    for (int i = 0; i < 3000; ++i) {
        words << QStringLiteral("Cu(NH3)4+2");
    }
    const QString text = words.join(QLatin1Char(' '));
    const double margin = 2.0 * g.textHeight() + g.textSize();

    // From the left edge: what a surface wide enough for the whole start of the
    // text shows, up to the right side of this surface.
    Module1.subscript(g, text, 10.0f, 100.0f);
    QImage wideImage = blank(30000, 200);
    QPainter widePainter(&wideImage);
    Graphics wide(widePainter, wideImage.width(), wideImage.height());
    wide.setTextSize(19);
    std::vector<DrawRecord> wideRecords;
    wide.setRecorder(&wideRecords);
    Module1.subscript(wide, words.mid(0, 300).join(QLatin1Char(' ')), 10.0f, 100.0f);
    ASSERT_GT(records.size(), 50u);
    ASSERT_GT(wideRecords.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].text, wideRecords[i].text);
        EXPECT_DOUBLE_EQ(records[i].x1, wideRecords[i].x1);
        EXPECT_DOUBLE_EQ(records[i].y1, wideRecords[i].y1);
    }
    EXPECT_LE(records.back().x1, width + margin);
    EXPECT_GT(wideRecords[records.size()].x1, width + margin);

    // Right-aligned far beyond the left side: the end of the text is drawn in place.
    const double textWidth = g.stringWidth(text);
    const double x = 600.0 - textWidth;
    records.clear();
    Module1.subscript(g, text, static_cast<Single>(x), 100.0f);
    ASSERT_GT(records.size(), 50u);
    ASSERT_LT(records.size(), 400u);
    EXPECT_EQ(records.back().text, QStringLiteral("2"));
    EXPECT_NEAR(records.back().x1,
                static_cast<Single>(x) + g.stringWidth(text.left(text.size() - 1)), 1e-6);
    EXPECT_GE(records.front().x1 + g.stringWidth(records.front().text), -margin);
    EXPECT_LT(records.front().x1, 0.0);
}

TEST_F(TypesetTest, HostileTextsFinishWithoutDamage)
{
    const QString hostile[] = {
        repeated(QStringLiteral("+"), 40000),
        repeated(QStringLiteral("-+"), 20000),
        repeated(QStringLiteral("7"), 40000),
        repeated(QStringLiteral(" "), 40000),
        repeated(QStringLiteral("\\"), 40000),
        repeated(QStringLiteral("1.5 "), 10000),
        repeated(QStringLiteral("水2+ "), 10000),
        repeated(QStringLiteral("😀"), 20000),
        repeated(QString(QChar(0x0301)), 2000), // zero-width combining accents
        QString(QChar(0xD83D)) + QStringLiteral("2+") + QChar(0xDE00), // lone surrogates
        QStringLiteral("a\r2\n+3"),
        QStringLiteral("::") + repeated(QStringLiteral("x"), 40000),
    };
    const float places[][2] = {{10.0f, 100.0f},
                               {-1.0e7f, 100.0f},
                               {1.0e7f, -1.0e7f},
                               {std::numeric_limits<float>::quiet_NaN(), 100.0f},
                               {-std::numeric_limits<float>::infinity(), 100.0f},
                               {std::numeric_limits<float>::infinity(), 100.0f}};
    for (const QString &text : hostile) {
        for (const auto &place : places) {
            records.clear();
            Module1.subscript(g, text, place[0], place[1]);
            // A character is never split into the halves of a surrogate pair.
            if (!hasLoneSurrogate(text)) {
                for (const DrawRecord &r : records) {
                    ASSERT_FALSE(hasLoneSurrogate(r.text));
                }
            }
            // Zero-width marks may pile up in one place, but not without end.
            EXPECT_LE(records.size(), 2u * (width + 200));
        }
    }
}

// ---------------------------------------------------------------------------
// label

class LabelTest : public TypesetTest
{
protected:
    // Records that caption c in row r (number k, 0 for none) draws with this prefix.
    std::vector<DrawRecord> expected(const QString &prefix, const QString &c, int r, int k,
                                     bool bold)
    {
        std::vector<DrawRecord> out;
        g.setBold(bold); // widths in the style the row is drawn in
        const double h = std::trunc(g.textHeight());
        const double y = h + 35.0 * r;
        const double quarter = 0.25 * g.textHeight();
        auto piece = [&](const QString &text, double x, double yy) {
            DrawRecord d {};
            d.text = text;
            d.x1 = x;
            d.y1 = yy;
            d.bold = bold;
            out.push_back(d);
        };
        for (int i = 0; i < 3 && !prefix.isEmpty(); ++i) {
            piece(prefix.mid(i, 1), 15.0 + g.stringWidth(prefix.left(i)), y);
        }
        piece(c.left(1), 15.0 + g.stringWidth(prefix), y);
        piece(c.mid(1, 1), 15.0 + g.stringWidth(prefix + c.left(1)), y + 3.0);
        if (k > 0) {
            const QString number = QString::number(k);
            for (int i = 0; i < number.size(); ++i) {
                piece(number.mid(i, 1), 15.0 + g.stringWidth(prefix + c.left(2) + number.left(i)),
                      y + quarter);
            }
        }
        g.setBold(false);
        return out;
    }

    void expectRecords(const std::vector<DrawRecord> &want)
    {
        ASSERT_EQ(records.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(records[i].text.toStdString(), want[i].text.toStdString());
            EXPECT_NEAR(records[i].x1, want[i].x1, 1e-4);
            EXPECT_NEAR(records[i].y1, want[i].y1, 1e-4);
            EXPECT_EQ(records[i].bold, want[i].bold);
        }
    }
};

TEST_F(LabelTest, CaptionColumnsOfTheConstantWindows)
{
    struct Case
    {
        const char *caption1;
        Integer count1;
        const char *caption2;
        Integer count2;
        // rows: caption, row, number (0: none), bold
        std::vector<std::tuple<const char *, int, int, bool>> rows;
    };
    const Case cases[] = {
        // WindowKa: Ka1 to Ka6, Kw bold in row 7.
        {"Ka",
         6,
         "Kw",
         1,
         {{"Ka", 1, 1, false},
          {"Ka", 2, 2, false},
          {"Ka", 3, 3, false},
          {"Ka", 4, 4, false},
          {"Ka", 5, 5, false},
          {"Ka", 6, 6, false},
          {"Kw", 7, 0, true}}},
        // WindowKf: no second group.
        {"Kf",
         6,
         "",
         0,
         {{"Kf", 1, 1, false},
          {"Kf", 2, 2, false},
          {"Kf", 3, 3, false},
          {"Kf", 4, 4, false},
          {"Kf", 5, 5, false},
          {"Kf", 6, 6, false}}},
        // WindowBufferKf for plot types 11 and 12: row 1 empty.
        {"",
         1,
         "Kf",
         6,
         {{"Kf", 2, 1, false},
          {"Kf", 3, 2, false},
          {"Kf", 4, 3, false},
          {"Kf", 5, 4, false},
          {"Kf", 6, 5, false},
          {"Kf", 7, 6, false}}},
        // WindowBufferKf otherwise: Ka bold in row 1.
        {"Ka", 1, "Kf", 2, {{"Ka", 1, 0, true}, {"Kf", 2, 1, false}, {"Kf", 3, 2, false}}},
        // No first group: the second starts in row 1.
        {"Ka", 0, "Kf", 2, {{"Kf", 1, 1, false}, {"Kf", 2, 2, false}}},
        // Two-digit numbers are lowered digit by digit.
        {"Ka", 11, "", 0, {}},
    };
    for (const Integer logflag : {0, 1}) {
        const QString prefix = logflag == 1 ? QStringLiteral("Log ") : QString();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.caption1) + " " + std::to_string(c.count1) + " " + c.caption2
                         + " log " + std::to_string(logflag));
            records.clear();
            Module1.label(g, QString::fromUtf8(c.caption1), c.count1, QString::fromUtf8(c.caption2),
                          c.count2, logflag);
            std::vector<DrawRecord> want;
            auto rows = c.rows;
            if (c.count1 == 11) {
                for (int i = 1; i <= 11; ++i) {
                    rows.emplace_back("Ka", i, i, false);
                }
            }
            for (const auto &[caption, row, number, bold] : rows) {
                const auto part = expected(prefix, QString::fromUtf8(caption), row, number, bold);
                want.insert(want.end(), part.begin(), part.end());
            }
            expectRecords(want);
            EXPECT_FALSE(g.bold());
        }
    }
}

TEST_F(LabelTest, AbsurdCountsAndFlagsFinish)
{
    // Rows are drawn while their baseline lies within about two rows of the surface.
    const double limit = height + 3.0 * g.textHeight() + 70.0;
    const Integer counts[] = {int64max, int64min, -5, 0, 1'000'000'000'000};
    for (const Integer count1 : counts) {
        for (const Integer count2 : counts) {
            records.clear();
            Module1.label(g, QStringLiteral("Ka"), count1, QStringLiteral("Kf"), count2, 7);
            EXPECT_LT(records.size(), 1000u);
            for (const DrawRecord &r : records) {
                EXPECT_LE(r.y1, limit);
                EXPECT_GE(r.y1, -limit);
            }
        }
    }
    // A flag other than 0 reads as the log prefix.
    records.clear();
    Module1.label(g, QStringLiteral("Ka"), 1, QString(), 0, -1);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().text, QStringLiteral("L"));
    // Captions shorter than two characters.
    records.clear();
    Module1.label(g, QStringLiteral("K"), 2, QString(), 2, 0);
    // K1, K2, then the empty caption draws only its numbers.
    QStringList texts;
    for (const DrawRecord &r : records) {
        texts << r.text;
    }
    EXPECT_EQ(texts.join(QLatin1Char(' ')), QStringLiteral("K 1 K 2 1 2"));
}

TEST_F(LabelTest, RendersTheAcidWindowColumn)
{
    for (const Integer logflag : {0, 1}) {
        QImage picture = blank(160, 300);
        QPainter p(&picture);
        Graphics pg(p, picture.width(), picture.height());
        pg.setTextSize(14);
        pg.setForeColor(QColor(1, 1, 1));
        Module1.label(pg, QStringLiteral("Ka"), 6, QStringLiteral("Kw"), 1, logflag);
        p.end();
        // Seven rows of ink, 35 px apart.
        const int h = static_cast<int>(std::trunc(pg.textHeight()));
        for (int row = 1; row <= 7; ++row) {
            const auto ink = inkRows(picture.copy(0, h + 35 * row - 20, 160, 30), 0, 160);
            EXPECT_GE(ink.second, 0) << row;
        }
        savePicture(picture, QStringLiteral("label_%1").arg(logflag));
    }
}

// ---------------------------------------------------------------------------
// How formulas look: rendered for the eye (support/pictures.h says where).

TEST_F(TypesetTest, RendersSampleFormulas)
{
    const QStringList samples = {
        QStringLiteral("H2PO4-"),         QStringLiteral("Fe(OH)2+"),
        QStringLiteral("Cu(NH3)4+2"),     QStringLiteral("SO4-2"),
        QStringLiteral(":plain text 2+"), QStringLiteral("AgCl(s) with 0.01 M K+"),
        QStringLiteral("Log Ka1"),        QStringLiteral("Eqn \\3"),
    };
    for (const double size : {19.0, 57.0}) {
        QImage picture
            = blank(size > 20 ? 1400 : 700, static_cast<int>(size * 2.2 * samples.size()));
        QPainter p(&picture);
        Graphics pg(p, picture.width(), picture.height());
        pg.setTextSize(size);
        pg.setForeColor(QColor(1, 1, 1));
        double y = size * 1.6;
        for (const QString &s : samples) {
            Module1.subscript(pg, s, static_cast<Single>(size), static_cast<Single>(y));
            y += size * 2.2;
        }
        p.end();
        // Something was drawn on every row.
        for (int row = 0; row < samples.size(); ++row) {
            const int y1 = static_cast<int>(size * 2.2 * row);
            const auto ink
                = inkRows(picture.copy(0, y1, picture.width(), static_cast<int>(size * 2.2)), 0,
                          picture.width());
            EXPECT_GE(ink.second, 0) << samples[row].toStdString();
        }
        savePicture(picture, QStringLiteral("typeset_%1").arg(size));
    }
}

} // namespace
