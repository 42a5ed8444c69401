// What the redox titration window draws: the species of each half reaction
// (the oxidant rows from its lowest states up), "e-", "H+", "H2O", the
// arrows, the phi note and the data-set name, at their places; and the
// window as a user sees it with each example in both roles.

#include "options/option_window_look.h"
#include "redox/window_r.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/form_drawing.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Species = std::array<QString, WindowR::species>;

class RPaintTest : public GuiTest
{
protected:
    static WindowR *openFor(Integer code)
    {
        Module1.itype = code;
        return WindowR::get();
    }

    static void typeSpecies(WindowR *w, const Species &names)
    {
        for (int i = 1; i <= WindowR::species; ++i) {
            w->EditField1[i]->setText(names[static_cast<std::size_t>(i - 1)]);
        }
    }

    // Draws the window's drawn parts through a recording Graphics.
    static std::vector<DrawRecord> drawn(const WindowR *w) { return formDrawing(*w); }

    // Metrics of the surface drawForm draws on, at text size (0: as made).
    static double textHeight(double size = 0)
    {
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        Graphics g(painter, 1, 1);
        if (size > 0) {
            g.setTextSize(size);
        }
        return g.textHeight();
    }
    static double plainWidth(const QString &text)
    {
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        const Graphics g(painter, 1, 1);
        return g.stringWidth(text);
    }

    static const DrawRecord *textAt(const std::vector<DrawRecord> &records, double x, double y)
    {
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && !r.text.isEmpty() && std::abs(r.x1 - x) < 0.01
                && std::abs(r.y1 - y) < 0.01) {
                return &r;
            }
        }
        return nullptr;
    }

    // The texts drawn about the baseline y within [left, right).
    static int textsIn(const std::vector<DrawRecord> &records, double left, double right, double y)
    {
        int n = 0;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && !r.text.isEmpty() && r.x1 >= left && r.x1 < right
                && std::abs(r.y1 - y) < 6.0) {
                ++n;
            }
        }
        return n;
    }

    // Checks one half-reaction row: the oxidised species ending at x 49
    // and the reduced one from x 210 (none where empty).
    static void expectRow(const std::vector<DrawRecord> &records, double y, const QString &oxidised,
                          const QString &reduced)
    {
        if (oxidised.isEmpty()) {
            EXPECT_EQ(textsIn(records, -200, 60, y), 0) << "left";
        } else {
            const DrawRecord *first = textAt(records, 49 - plainWidth(oxidised), y);
            ASSERT_NE(first, nullptr) << oxidised.toStdString();
            EXPECT_TRUE(oxidised.startsWith(first->text)) << first->text.toStdString();
        }
        if (reduced.isEmpty()) {
            EXPECT_EQ(textsIn(records, 200, 270, y), 0) << "right";
        } else {
            const DrawRecord *first = textAt(records, 210, y);
            ASSERT_NE(first, nullptr) << reduced.toStdString();
            EXPECT_TRUE(reduced.startsWith(first->text)) << first->text.toStdString();
        }
        // "e-", "H+" and "H2O" in every row.
        for (const double x : {97.0, 164.0, 312.0}) {
            const DrawRecord *fixed = textAt(records, x, y);
            ASSERT_NE(fixed, nullptr) << x;
            EXPECT_EQ(fixed->text, x == 97.0 ? "e" : "H");
        }
    }
};

} // namespace

TEST_F(RPaintTest, RowsShowTheirSpecies)
{
    // Reductant row i joins species i+1 (left) to i (right), shown when the
    // upper species is typed (row 1 always). The oxidant rows fill from the
    // two lowest states typed upward, the last typed oxidant field deciding.
    struct Case
    {
        const char *what;
        Species species;
        std::array<std::array<QString, 2>, 6> rows; // oxidised, reduced
    };
    const Case cases[] = {
        {"all empty", {}, {}},
        {"reductant 1 only", {"V+2"}, {{{"", "V+2"}}}},
        {"reductant 1 and 3",
         {"V+2", "", "VO+2"},
         {{{"", "V+2"}, {"VO+2", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}}}},
        {"four reductant species",
         {"V+2", "V+3", "VO+2", "VO2+"},
         {{{"V+3", "V+2"}, {"VO+2", "V+3"}, {"VO2+", "VO+2"}, {"", ""}, {"", ""}, {"", ""}}}},
        {"oxidant 5 only",
         {"", "", "", "", "MnO4-"},
         {{{"", ""}, {"", ""}, {"", ""}, {"MnO4-", ""}, {"", ""}, {"", ""}}}},
        {"oxidant 5 and 6",
         {"", "", "", "", "MnO4-", "Mn+2"},
         {{{"", ""}, {"", ""}, {"", ""}, {"MnO4-", "Mn+2"}, {"", ""}, {"", ""}}}},
        {"oxidant 5 to 8",
         {"", "", "", "", "MnO4-", "MnO4-2", "MnO2", "Mn+2"},
         {{{"", ""},
           {"", ""},
           {"", ""},
           {"MnO2", "Mn+2"},
           {"MnO4-2", "MnO2"},
           {"MnO4-", "MnO4-2"}}}},
        {"oxidant 5 and 7",
         {"", "", "", "", "MnO4-", "", "Mn+2"},
         {{{"", ""}, {"", ""}, {"", ""}, {"", "Mn+2"}, {"MnO4-", ""}, {"", ""}}}},
        {"oxidant 6 only",
         {"", "", "", "", "", "Mn+2"},
         {{{"", ""}, {"", ""}, {"", ""}, {"", "Mn+2"}, {"", ""}, {"", ""}}}},
    };
    WindowR *w = openFor(33);
    ASSERT_NE(w, nullptr);
    const double h = textHeight();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        typeSpecies(w, c.species);
        const std::vector<DrawRecord> records = drawn(w);
        for (int j = 1; j <= WindowR::rows; ++j) {
            SCOPED_TRACE("row " + std::to_string(j));
            const double y = j <= 3 ? static_cast<int>(h + 42) + 35 * j
                                    : static_cast<int>(h + 220) + 35 * (j - 3);
            const auto &row = c.rows[static_cast<std::size_t>(j - 1)];
            expectRow(records, y, row[0], row[1]);
        }
    }
}

TEST_F(RPaintTest, ArrowsBetweenFieldsAndInEveryRow)
{
    // A right arrow in each gap between neighbouring species fields, then a
    // pair of half arrows after "H+ " in every row, centred on 52 + 35 k
    // (reductant) and 230 + 35 k (oxidant), whatever the fields hold.
    WindowR *w = openFor(34);
    ASSERT_NE(w, nullptr);
    std::vector<std::array<double, 4>> expected;
    for (const double y0 : {27.0, 206.0}) {
        for (const double x0 : {237.0, 310.0, 383.0}) {
            expected.push_back({x0, y0, x0 + 12, y0});
            expected.push_back({x0 + 8, y0 - 4, x0 + 12, y0});
            expected.push_back({x0 + 8, y0 + 4, x0 + 12, y0});
        }
    }
    const double c = static_cast<int>(plainWidth("H+ ") + 164);
    for (const double top : {52.0, 230.0}) {
        for (int k = 1; k <= 3; ++k) {
            const double b = top + 35 * k;
            expected.push_back({c, b - 1, c + 12, b - 1});
            expected.push_back({c + 8, b - 5, c + 12, b - 1});
            expected.push_back({c, b + 1, c + 12, b + 1});
            expected.push_back({c, b + 1, c + 4, b + 5});
        }
    }
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "example" : "empty");
        if (filled) {
            w->BevelButtonExample->click();
        }
        std::vector<std::array<double, 4>> lines;
        for (const DrawRecord &r : drawn(w)) {
            if (r.kind == DrawRecord::Line) {
                lines.push_back({r.x1, r.y1, r.x2, r.y2});
            }
        }
        EXPECT_EQ(lines, expected);
    }
    // Between the H+ field's caption and the reduced species; each gap
    // arrow between two fields.
    EXPECT_GT(c, 164 + 10);
    EXPECT_LT(c + 12, 210);
    EXPECT_GE(237, w->EditField1[1]->geometry().right());
    EXPECT_LE(249, w->EditField1[2]->geometry().left());
}

TEST_F(RPaintTest, PhiNoteAndDataSetName)
{
    // The phi note at x 10 on the fraction axis only; the data-set name two
    // pixels smaller at x 258, half a (smaller) line above the bottom; a
    // name starting with ":" is drawn plainly without it.
    const double h = textHeight();
    struct Case
    {
        Integer code, imL;
        QString name;
        bool phi;
        QString onBaseline; // the name's pieces not raised or lowered; empty: none drawn
    };
    const Case cases[] = {
        {33, 0, "Titration of MnO4- with  V+2", true, "Titration of MnO with  V"},
        {34, 0, "", true, ""},
        {33, 1, ":Fe2+ plain", false, "Fe2+ plain"},
        {34, 1, "", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " mL " + std::to_string(c.imL));
        Module1.imL = c.imL;
        WindowR *w = openFor(c.code);
        ASSERT_NE(w, nullptr);
        Module1.name(3) = c.name;
        const std::vector<DrawRecord> records = drawn(w);
        const DrawRecord *phi = textAt(records, 10, h + 399);
        EXPECT_EQ(phi != nullptr, c.phi);
        if (phi != nullptr) {
            EXPECT_TRUE(phi->text.startsWith(Module1.symbol_phi));
            EXPECT_GT(textsIn(records, 10, 200, h + 399), 0);
        }
        const double size = 12 - 2;
        const double y = w->height() - 0.5 * textHeight(size);
        const DrawRecord *name = textAt(records, 258, y);
        if (c.onBaseline.isEmpty()) {
            EXPECT_EQ(textsIn(records, 250, 460, y), 0);
        } else {
            ASSERT_NE(name, nullptr);
            EXPECT_DOUBLE_EQ(name->textSize, size);
            // What stands on the name's own baseline, left to right.
            std::vector<const DrawRecord *> pieces;
            for (const DrawRecord &r : records) {
                if (r.kind == DrawRecord::Text && r.x1 >= 258 && std::abs(r.y1 - y) < 0.01) {
                    pieces.push_back(&r);
                }
            }
            std::sort(pieces.begin(), pieces.end(),
                      [](const DrawRecord *a, const DrawRecord *b) { return a->x1 < b->x1; });
            QString line;
            for (const DrawRecord *p : pieces) {
                line += p->text;
            }
            // Typeset pieces leave blanks out; a plain text keeps them.
            EXPECT_EQ(line.remove(QLatin1Char(' ')),
                      QString(c.onBaseline).remove(QLatin1Char(' ')));
        }
        // Every row text at the window's size.
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.y1 < 420) {
                EXPECT_DOUBLE_EQ(r.textSize, 12.0) << r.text.toStdString();
            }
        }
        w->close();
        processEvents();
    }
}

TEST_F(RPaintTest, WhiteInDarkModeWarningStaysBlue)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        fake.dark = dark;
        WindowR *w = openFor(33);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Label3->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        processEvents();
        const QImage picture = w->grab().toImage();
        const qreal dpr = picture.devicePixelRatio();
        // The shaft of the first arrow between the species fields (y 27)
        // against the background a few pixels above its barbs.
        const int x = static_cast<int>(242 * dpr);
        int darkest = 255;
        int lightest = 0;
        for (int y = 26; y <= 28; ++y) {
            const int l = picture.pixelColor(x, static_cast<int>(y * dpr)).lightness();
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
        const int background = picture.pixelColor(x, static_cast<int>(20 * dpr)).lightness();
        if (dark) {
            EXPECT_GT(lightest, background);
            EXPECT_GE(darkest, background - 1);
        } else {
            EXPECT_LT(darkest, background - 80);
        }
        w->close();
        processEvents();
    }
}

TEST_F(RPaintTest, EachExampleReadsRightInBothRoles)
{
    // The window as a user sees it with each example, in both roles, both
    // plot types and both axes: captions whole, controls inside, and the
    // drawn species in the gaps the fields leave for them. Pictures are
    // saved to look at.
    const AppFontScope font;
    struct Case
    {
        Integer code, imL;
        int role;
        void (WindowR::*example)();
        const char *name;
    };
    const Case cases[] = {
        {33, 0, 0, &WindowR::BevelButtonExample_Action, "33_vanadium_flask"},
        {33, 1, 1, &WindowR::BevelButtonExample_Action, "33_vanadium_buret_mL"},
        {34, 1, 0, &WindowR::BevelButtonExample_Action, "34_vanadium_flask_mL"},
        {34, 0, 1, &WindowR::BevelButtonExample_Action, "34_vanadium_buret"},
        {33, 0, 0, &WindowR::BevelButtonExample2_Action, "33_tin_flask"},
        {34, 1, 1, &WindowR::BevelButtonExample2_Action, "34_tin_buret_mL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Module1.imL = c.imL;
        WindowR *w = openFor(c.code);
        ASSERT_NE(w, nullptr);
        w->PopupMenu1->setCurrentIndex(c.role);
        (w->*c.example)();
        QApplication::setActiveWindow(w);
        processEvents();
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        const QImage picture = screenshot(w, QStringLiteral("window_r/") + c.name);
        const qreal dpr = picture.devicePixelRatio();
        const auto inkIn = [&](int left, int right, int top, int bottom) {
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const QColor p
                        = picture.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr));
                    if (p.lightness() < 100) {
                        return true;
                    }
                }
            }
            return false;
        };
        // Rows in use show species on both sides; every row shows "e-"
        // between its n field and the "+" and "H2O" before "E° =".
        const int used[] = {0,
                            w->EditField1[2]->text().isEmpty() ? 0 : 1,
                            w->EditField1[3]->text().isEmpty() ? 0 : 1,
                            w->EditField1[4]->text().isEmpty() ? 0 : 1,
                            1,
                            0,
                            0};
        for (int j = 1; j <= WindowR::rows; ++j) {
            SCOPED_TRACE("row " + std::to_string(j));
            const QRect n = w->EditField2[j]->geometry();
            EXPECT_EQ(inkIn(0, 50, n.top(), n.bottom()), used[j] == 1);
            EXPECT_EQ(inkIn(210, 268, n.top(), n.bottom()), used[j] == 1);
            EXPECT_TRUE(inkIn(n.right() + 2, 120, n.top(), n.bottom()));
            EXPECT_TRUE(inkIn(w->EditField10[j]->geometry().right() + 2, 364, n.top(), n.bottom()));
        }
        // The phi note only on the fraction axis; the data-set name below
        // the example button.
        EXPECT_EQ(inkIn(10, 120, 400, 418), c.imL == 0);
        EXPECT_TRUE(inkIn(258, 400, 490, 505));
        w->close();
        processEvents();
    }
}

TEST_F(RPaintTest, WarningsFitTheirLabel)
{
    // Both texts of Label3 read whole in its box beside the mL box, bold and
    // blue, clear of the pH caption.
    const AppFontScope font;
    Module1.imL = 1;
    WindowR *w = openFor(33);
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    struct Case
    {
        const char *name;
        QString volume, species6;
        QString warning;
    };
    const Case cases[] = {
        {"molarity", "", "Mn+2", WindowR::molarityWarning},
        {"gap", "50", "", WindowR::gapWarning},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w->EditField9->setText(c.volume);
        w->EditField1[6]->setText(c.species6);
        w->EditField1[7]->setText(c.species6.isEmpty() ? "Mn+2" : "");
        w->PushButton4->click();
        processEvents();
        ASSERT_EQ(WindowR::warningOf(w->Label3), c.warning);
        EXPECT_EQ(w->Label3->text(), c.warning); // not cut short
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        screenshot(w, QStringLiteral("window_r/warning_") + c.name);
        const QFontMetrics fm(w->Label3->font());
        const QRect text = fm.boundingRect(w->Label3->rect(), Qt::TextWordWrap, c.warning);
        EXPECT_LT(w->Label3->x() + text.right(),
                  w->StaticText1->x() + w->StaticText1->width()
                      - fm.horizontalAdvance(QStringLiteral("pH")));
    }
}
