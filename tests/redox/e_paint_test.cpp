// What the reduction equilibria window draws: the species of each half
// reaction, "e-", "H+", "H2O", the harpoons and the data-set name, at their
// places, and the window as a user sees it with each example.

#include "options/option_window_look.h"
#include "redox/window_e.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/form_drawing.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QApplication>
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

class EPaintTest : public GuiTest
{
protected:
    static WindowE *openFor(Integer code, Integer ab1 = 1)
    {
        Module1.itype = code;
        Module1.ab(1) = ab1;
        return WindowE::get();
    }

    // Draws the window's drawn parts through a recording Graphics.
    static std::vector<DrawRecord> drawn(const WindowE *w, double *textHeight = nullptr,
                                         double *protonWidth = nullptr)
    {
        if (textHeight != nullptr || protonWidth != nullptr) {
            // Metrics of a surface as drawForm is given one.
            QImage image(w->width(), w->height(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            const Graphics g(painter, w->width(), w->height());
            if (textHeight != nullptr) {
                *textHeight = g.textHeight();
            }
            if (protonWidth != nullptr) {
                *protonWidth = g.stringWidth(QStringLiteral("H+ "));
            }
        }
        return formDrawing(*w);
    }

    static const DrawRecord *textAt(const std::vector<DrawRecord> &records, const QString &text,
                                    double x, double y)
    {
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.text == text && std::abs(r.x1 - x) < 0.01
                && std::abs(r.y1 - y) < 0.01) {
                return &r;
            }
        }
        return nullptr;
    }

    // The texts drawn on the baseline of a row within [left, right).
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

    static double plainWidth(const QString &text)
    {
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        const Graphics g(painter, 1, 1);
        return g.stringWidth(text);
    }
};

} // namespace

TEST_F(EPaintTest, RowsShowTheirSpeciesAndFixedParts)
{
    // "e-", "H+" and "H2O" in every row; the two species of a row only when
    // its oxidised species is typed (row 1 always). The oxidised species
    // ends at x 55 as typed (a leading ":" is measured but not drawn), the
    // reduced species starts at x 206.
    WindowE *w = openFor(31);
    ASSERT_NE(w, nullptr);
    const std::array<QString, 7> species = {"V(s)", "V+2", "", "VO+2", ":VO2+", "", "X"};
    for (int i = 1; i <= WindowE::species; ++i) {
        w->EditField1[i]->setText(species[static_cast<std::size_t>(i - 1)]);
    }
    double h = 0;
    const std::vector<DrawRecord> records = drawn(w, &h);
    const int base = static_cast<int>(h + 24);
    struct Row
    {
        int row;
        QString oxidised, reduced; // empty: none drawn
        QString firstOxidised; // the first piece drawn of the oxidised species
    };
    const Row rows[] = {{1, "V+2", "V(s)", "V"},      {2, "", "", ""}, {3, "VO+2", "", "V"},
                        {4, ":VO2+", "VO+2", "VO2+"}, {5, "", "", ""}, {6, "X", "", "X"}};
    for (const Row &r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        const double y = base + 35 * r.row;
        EXPECT_NE(textAt(records, "e", 101, y), nullptr);
        EXPECT_NE(textAt(records, "H", 164, y), nullptr);
        EXPECT_NE(textAt(records, "H", 312, y), nullptr);
        if (r.oxidised.isEmpty()) {
            EXPECT_EQ(textsIn(records, 0, 60, y), 0);
            EXPECT_EQ(textsIn(records, 200, 270, y), 0);
            continue;
        }
        EXPECT_NE(textAt(records, r.firstOxidised, 55 - plainWidth(r.oxidised), y), nullptr);
        if (r.reduced.isEmpty()) {
            EXPECT_EQ(textsIn(records, 200, 270, y), 0);
        } else {
            EXPECT_NE(textAt(records, r.reduced.left(1), 206, y), nullptr);
        }
    }
    // Nothing at the bottom without a data-set name.
    EXPECT_EQ(textsIn(records, 170, 460, w->height() - 6), 0);
}

TEST_F(EPaintTest, HarpoonsStandAfterHPlus)
{
    // Four lines a row: a right harpoon with its barb above over a left one
    // with its barb below, 2 pixels apart, whatever the text height.
    WindowE *w = openFor(35);
    ASSERT_NE(w, nullptr);
    double width = 0;
    const std::vector<DrawRecord> records = drawn(w, nullptr, &width);
    const int c = static_cast<int>(164 + width);
    std::vector<std::array<double, 4>> lines;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Line) {
            lines.push_back({r.x1, r.y1, r.x2, r.y2});
        }
    }
    std::vector<std::array<double, 4>> expected;
    for (int j = 1; j <= WindowE::rows; ++j) {
        const double top = 33 + 35 * j;
        expected.push_back({double(c), top, c + 12.0, top});
        expected.push_back({c + 8.0, top - 4, c + 12.0, top});
        expected.push_back({double(c), top + 2, c + 12.0, top + 2});
        expected.push_back({double(c), top + 2, c + 4.0, top + 6});
    }
    EXPECT_EQ(lines, expected);
    // Between the H+ field's caption and the reduced species.
    EXPECT_GT(c, 164 + 10);
    EXPECT_LT(c + 12, 206);
}

TEST_F(EPaintTest, DataSetNameAlongTheBottom)
{
    // Two pixels smaller than the rows, at x 177 half a (smaller) line above
    // the bottom, typeset; the rows' size is restored after it.
    WindowE *w = openFor(32);
    ASSERT_NE(w, nullptr);
    Module1.name(3) = "MnO4- set";
    const std::vector<DrawRecord> records = drawn(w);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    Graphics g(painter, 1, 1);
    g.setTextSize(10);
    const DrawRecord *first = textAt(records, "M", 177, w->height() - 0.5 * g.textHeight());
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->textSize, 10.0);
    // The name comes last; every row text is at the window's size.
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Text && r.y1 < 300) {
            EXPECT_DOUBLE_EQ(r.textSize, 12.0) << r.text.toStdString();
        }
    }
}

TEST_F(EPaintTest, DrawnInTheTextColourOrWhiteInDarkMode)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        fake.dark = dark;
        WindowE *w = openFor(31);
        ASSERT_NE(w, nullptr);
        processEvents();
        const QImage picture = w->grab().toImage();
        const qreal dpr = picture.devicePixelRatio();
        double width = 0;
        drawn(w, nullptr, &width);
        const int c = static_cast<int>(164 + width);
        // The long stroke of row 1's upper harpoon (y 68, a pixel-wide pen
        // that may share two pixel rows) against the background above it.
        const int x = static_cast<int>((c + 6) * dpr);
        int darkest = 255;
        int lightest = 0;
        for (int y = 67; y <= 69; ++y) {
            const int l = picture.pixelColor(x, static_cast<int>(y * dpr)).lightness();
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
        const int background = picture.pixelColor(x, static_cast<int>(62 * dpr)).lightness();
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

TEST_F(EPaintTest, EachExampleReadsRight)
{
    // The window as a user sees it with each example in each plot type:
    // captions whole, controls inside, and the drawn species in the gaps the
    // fields leave for them, not over a field. Pictures are saved to look at.
    const AppFontScope font;
    struct Case
    {
        Integer code, ab1;
        void (WindowE::*example)();
        const char *name;
    };
    const Case cases[] = {
        {31, 1, &WindowE::BevelButtonExample_Action, "31_vanadium"},
        {32, 1, &WindowE::BevelButtonExample2_Action, "32_manganese"},
        {35, 1, &WindowE::BevelButtonExample_Action, "35_vanadium"},
        {37, -1, &WindowE::BevelButtonExample2_Action, "37_manganese"},
        {38, 1, &WindowE::BevelButtonExample_Action, "38_vanadium"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowE *w = openFor(c.code, c.ab1);
        ASSERT_NE(w, nullptr);
        (w->*c.example)();
        QApplication::setActiveWindow(w);
        processEvents();
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        const QImage picture = screenshot(w, QStringLiteral("window_e/") + c.name);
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
        // Rows in use: species on both sides of the harpoons; every row:
        // "e-" between the n field and the "+", "H2O" between its field and
        // "E° =".
        for (int j = 1; j <= WindowE::rows; ++j) {
            SCOPED_TRACE("row " + std::to_string(j));
            const QRect n = w->EditField2[j]->geometry();
            const int top = n.top();
            const int bottom = n.bottom();
            const bool used = !w->EditField1[j + 1]->text().isEmpty();
            EXPECT_EQ(inkIn(0, 55, top, bottom), used);
            EXPECT_EQ(inkIn(206, 268, top, bottom), used);
            EXPECT_TRUE(inkIn(n.right() + 2, 120, top, bottom));
            EXPECT_TRUE(inkIn(w->EditField8[j]->geometry().right() + 2, 357, top, bottom));
            // The longest names end before the "+" after them.
            if (used) {
                EXPECT_LT(206 + plainWidth(w->EditField1[j]->text()), 270.0);
                EXPECT_GE(55 - plainWidth(w->EditField1[j + 1]->text()), 0.0);
            }
        }
        // The data-set name under the example buttons.
        EXPECT_TRUE(inkIn(177, 260, 396, 410));
        w->close();
        processEvents();
    }
}
