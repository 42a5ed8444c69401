// The Pourbaix window: opened from the menu, its form, typed into, stored
// and refilled, the last row in use, Clear, the repaint while typing, the
// navigator, the examples, the rows it draws, keep, help and close.

#include "pourbaix/window_p.h"
#include "records/record.h"
#include "shell/core/screen_geometry.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/form_drawing.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::array<QString, WindowP::names + 1>;

// Row j of a form: other-species, master-ion and electron coefficients, E°.
struct RowText
{
    QString other, master, electrons, E0;
};
using Rows = std::array<RowText, WindowP::rows>;

class PTest : public GuiTest
{
protected:
    static WindowP *choose()
    {
        chooseItem("Pourbaix");
        return WindowP::ifOpen();
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    static void typeNames(WindowP *w, const Names &names)
    {
        for (int i = 0; i <= WindowP::names; ++i) {
            type(w->EditField1[i], names[static_cast<std::size_t>(i)]);
        }
    }
    static void typeRows(WindowP *w, const Rows &rows)
    {
        for (int j = 1; j <= WindowP::rows; ++j) {
            const RowText &r = rows[static_cast<std::size_t>(j - 1)];
            type(w->EditField2[j], r.other);
            type(w->EditField3[j], r.master);
            type(w->EditField4[j], r.electrons);
            type(w->EditField5[j], r.E0);
        }
    }

    static QString trackText(const char *routine)
    {
        return QStringLiteral("Preferences/track is on.") + Module1.CR + Module1.CR
            + QString::fromLatin1(routine);
    }
    // How many track messages named routine were shown.
    int shownCount(const char *routine) const
    {
        return static_cast<int>(fake.messages.count(trackText(routine)));
    }

    // Draws the window's drawn parts through a recording Graphics.
    static std::vector<DrawRecord> drawn(const WindowP *w) { return formDrawing(*w); }
    static double textHeight()
    {
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        const Graphics g(painter, 1, 1);
        return g.textHeight();
    }
    static double plainWidth(const QString &text)
    {
        QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        const Graphics g(painter, 1, 1);
        return g.stringWidth(text);
    }
    static QString warning(const WindowP *w)
    {
        return InputWindow::shown(w->Label11) ? InputWindow::warningOf(w->Label11) : QString();
    }
    // The map as the main window draws it now, and the filled cells of it in
    // the species' colours.
    static QImage map(int *cells = nullptr)
    {
        std::vector<DrawRecord> records;
        QImage image = paintPlot(39, 800, 600, &records);
        if (cells != nullptr) {
            *cells = 0;
            for (const DrawRecord &r : records) {
                bool species = false;
                for (Integer k = 0; k <= 7; ++k) {
                    species = species || r.color == Module1.kolor(k);
                }
                *cells += r.kind == DrawRecord::FilledRect && species ? 1 : 0;
            }
        }
        return image;
    }
    static QStringList record() { return composeRecord(39).lines(); }

    // Baseline of equation row j.
    static double baseline(int j) { return static_cast<int>(textHeight() + 23) + 35 * j; }

    // The first text drawn starting at (x, y), or nullptr.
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
    // The texts drawn about baseline y that start within [left, right).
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
};

const Names sulfurNames = {"S(s)", "HSO4-", "SO4-2", "H2S", "HS-", "S-2", "", "", "H+", "H2O"};

} // namespace

TEST_F(PTest, FirstOpeningShowsHPlusAndWaterBesideTheMainWindow)
{
    // The form is built with "H+" and "H2O" and the first opening refills it
    // from series 1: the stored texts hold them too, so the first map has
    // the water lines and a pH axis (the x title follows the stored master
    // ion "H+").
    fake.screenWidth = 1920;
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    processEvents();
    EXPECT_TRUE(Module1.windowPisopen);
    EXPECT_EQ(Module1.itype, 39);
    EXPECT_EQ(w->windowTitle(), "Pourbaix Diagrams");
    EXPECT_EQ(w->size(), QSize(750, 410));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->EditField1[8]->text(), "H+");
    EXPECT_EQ(w->EditField1[9]->text(), "H2O");
    EXPECT_EQ(Module1.speciesname(8, 1), "H+");
    EXPECT_EQ(Module1.speciesname(9, 1), "H2O");
    EXPECT_EQ(Module1.EHtext(1, 8, 1), "H+");
    EXPECT_EQ(Module1.EHtext(1, 9, 1), "H2O");
    // Every other field empty; an equal range is left to the plot.
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(w->EditField1[i]->text(), "") << i;
    }
    for (int j = 1; j <= WindowP::rows; ++j) {
        for (const QLineEdit *f :
             {w->EditField2[j], w->EditField3[j], w->EditField4[j], w->EditField5[j]}) {
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        }
    }
    EXPECT_EQ(w->EditField7->text(), "");
    EXPECT_EQ(w->EditField8->text(), "");
    EXPECT_EQ(Module1.nK(1), 0);
    EXPECT_TRUE(Module1.doprocess);
    // Each row shows the master ion and the other species beside their
    // fields.
    const std::vector<DrawRecord> records = drawn(w);
    for (int j = 1; j <= WindowP::rows; ++j) {
        ASSERT_NE(textAt(records, 176, baseline(j)), nullptr) << j;
        EXPECT_EQ(textAt(records, 176, baseline(j))->text, "H");
        ASSERT_NE(textAt(records, 97, baseline(j)), nullptr) << j;
        EXPECT_EQ(textAt(records, 97, baseline(j))->text, "H");
    }
    // Against the main window's right edge, tops aligned.
    const QRect main = Window1::get()->frameGeometry();
    EXPECT_EQ(w->frameGeometry().x(),
              zorva::besideMainLeft(main.x(), main.width(), w->frameGeometry().width(), 1920));
    EXPECT_EQ(w->frameGeometry().y(), main.y());

    w->PushButton1->click();
    processEvents();
    EXPECT_FALSE(Module1.windowPisopen);
    EXPECT_EQ(WindowP::ifOpen(), nullptr);
}

TEST_F(PTest, FormAsCreated)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    const QList<QWidget *> all = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    std::set<QString> names;
    for (const QWidget *c : all) {
        names.insert(c->objectName());
    }
    EXPECT_EQ(all.size(), 104);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(all.size()));
    EXPECT_EQ(all.size() - w->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly).size(), 63);
    // The navigator's frame is made first and lies under its buttons.
    EXPECT_EQ(all.first(), w->GroupBox2);

    // Hidden from the start (the hint follows the window's activity).
    const std::set<QString> hidden
        = {"GroupBox2",  "PushButton2",         "Label01",      "PushButton3", "StaticText1",
           "EditField6", "BevelButtonExample3", "LabelExample", "Label11"};
    for (const QWidget *c : all) {
        if (c == w->Label7) {
            continue;
        }
        EXPECT_EQ(c->isHidden(), hidden.count(c->objectName()) == 1)
            << c->objectName().toStdString();
    }

    // Places of the sets: species i at 72 + 80 (i - 1), row j at 58 + 35 (j - 1).
    EXPECT_EQ(w->EditField1[0]->geometry(), QRect(6, 16, 60, 22));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(w->EditField1[i]->geometry(), QRect(72 + 80 * (i - 1), 16, 77, 22)) << i;
    }
    EXPECT_EQ(w->EditField1[8]->geometry(), QRect(634, 16, 54, 22));
    EXPECT_EQ(w->EditField1[9]->geometry(), QRect(692, 16, 52, 22));
    // Every name field lies inside the window and clear of its neighbour.
    for (int i = 0; i <= 9; ++i) {
        EXPECT_LE(w->EditField1[i]->geometry().right(), w->width() - 1) << i;
        if (i > 0) {
            EXPECT_LT(w->EditField1[i - 1]->geometry().right(), w->EditField1[i]->x()) << i;
        }
    }
    for (int j = 1; j <= WindowP::rows; ++j) {
        const int top = 58 + 35 * (j - 1);
        EXPECT_EQ(w->EditField2[j]->geometry(), QRect(64, top, 30, 22)) << j;
        EXPECT_EQ(w->EditField3[j]->geometry(), QRect(143, top, 30, 22)) << j;
        EXPECT_EQ(w->EditField4[j]->geometry(), QRect(220, top, 30, 22)) << j;
        EXPECT_EQ(w->EditField5[j]->geometry(), QRect(676, top, 60, 22)) << j;
    }
    EXPECT_EQ(w->Line1->geometry(), QRect(359, 51, 1, 246));
    EXPECT_EQ(w->EditField7->geometry(), QRect(327, 338, 60, 22));
    EXPECT_EQ(w->EditField8->geometry(), QRect(327, 368, 60, 22));

    // Captions: the row signs by name, "E° =" with its degree
    // sign, "Master ion" with its closing line break.
    struct Caption
    {
        const char *name;
        QString text;
    };
    const Caption captions[] = {
        {"StaticText38", "+"},
        {"StaticText2", "+"},
        {"StaticText23", "+"},
        {"StaticText14", "="},
        {"StaticText21", "E° ="},
        {"StaticText75", "+"},
        {"StaticText73", "+"},
        {"StaticText29", "+"},
        {"StaticText74", "="},
        {"StaticText76", "E° ="},
        {"StaticText49", "Element"},
        {"StaticText80", "Master ion\n"},
        {"StaticText81", "Other"},
        {"StaticText79", "Other species containing that element"},
        {"StaticText55", "Balanced equations (use positive or negative coefficients)"},
        {"StaticText56", "Reduction half reactions"},
        {"Label03", "H+ for water stability"},
        {"StaticText48",
         "Name is used for plot legend.\nNumbers will be subscripted\nexcept those "
         "after + or -\nwhich will be superscripted."},
        {"StaticText1", "activity"},
        {"StaticText58", "Emax"},
        {"StaticText59", "Emin"},
        {"Label02", "Use Options/Preferences to increase resolution."},
        {"Label01", "Overlay\nseries x of x"},
        {"Label7", "(keyboard = enter)"},
        {"LabelExample", "Identify"},
        {"BevelButtonExample1", "example 1"},
        {"BevelButtonExample2", "example 2"},
        {"BevelButtonExample3", "example 3"},
        {"BevelButtonClear", "clear"},
        {"BevelButtonHelp", "help"},
        {"BevelButtonKeep", "keep"},
        {"PushButton1", "Close"},
        {"PushButton2", "<"},
        {"PushButton3", ">"},
        {"PushButton4", "Apply"},
    };
    for (const Caption &c : captions) {
        const QWidget *control = w->control(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            EXPECT_EQ(label->text(), c.text) << c.name;
        } else {
            EXPECT_EQ(qobject_cast<const QPushButton *>(control)->text(), c.text) << c.name;
        }
    }
    EXPECT_TRUE(w->PushButton4->isDefault());
}

TEST_F(PTest, TabWalksNamesThenRowsThenRange)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    QList<QWidget *> expected;
    for (QLineEdit *f : w->EditField1) {
        expected << f;
    }
    for (int j = 1; j <= WindowP::rows; ++j) {
        expected << w->EditField2[j] << w->EditField3[j] << w->EditField4[j] << w->EditField5[j];
    }
    // The hidden activity field and the hidden navigator buttons are skipped.
    expected << w->EditField7 << w->EditField8 << w->PushButton1;
    EXPECT_EQ(w->keyboardOrder().mid(0, expected.size()), expected);
}

TEST_F(PTest, StoreAndRetrieveRoundTrip)
{
    // Typed as a user would, applied with Enter, then closed and opened
    // again: every text comes back exactly as typed; the numbers are the
    // texts read as numbers ("0,5" is a half in either locale, blanks around
    // a number are set aside), 0 for an empty text. (A text that is not one
    // number refuses the whole form: RefusedFormKeepsTheMapAndTheRecord.)
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    const Names names = {"Fe(s)", "Fe+2", " ", "", "Fe(OH)3(s)", "", "", "FeO4-2", "OH-", "H2O "};
    const Rows rows = {{{"0", "0", "-2", "-.440"},
                        {"", "", "-3", "-0.0363"},
                        {"2", "-2", "-2", "0,5"},
                        {"3.0", "-3", "-3", "0.0547"},
                        {"", "", "", ""},
                        {"+1", "-1e1", "2", "1e-2"},
                        {"4", "-8", "-6", "1.08"}}};
    typeNames(w, names);
    typeRows(w, rows);
    type(w->EditField7, "1.5");
    type(w->EditField8, " -1.25 ");
    Module1.name(3) = "Iron as typed";
    pressEnter(w->EditField8);
    // The range as stored, before the plot paints with it.
    EXPECT_FLOAT_EQ(Module1.maxy, 1.5f);
    EXPECT_FLOAT_EQ(Module1.miny, -1.25f);
    processEvents();

    struct Numbers
    {
        float E0, electrons, master, other;
    };
    const Numbers numbers[]
        = {{-0.44f, -2, 0, 0}, {-0.0363f, -3, 0, 0}, {0.5f, -2, -2, 2}, {0.0547f, -3, -3, 3},
           {0, 0, 0, 0},       {0.01f, 2, -10, 1},   {1.08f, -6, -8, 4}};
    for (int j = 1; j <= WindowP::rows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const Numbers &n = numbers[j - 1];
        EXPECT_FLOAT_EQ(Module1.EH(0, j, 1), n.E0);
        EXPECT_FLOAT_EQ(Module1.EH(1, j, 1), n.electrons);
        EXPECT_FLOAT_EQ(Module1.EH(2, j, 1), n.master);
        EXPECT_FLOAT_EQ(Module1.EH(3, j, 1), n.other);
        const RowText &r = rows[static_cast<std::size_t>(j - 1)];
        EXPECT_EQ(Module1.EHtext(2, j, 1), r.electrons);
        EXPECT_EQ(Module1.EHtext(3, j, 1), r.master);
        EXPECT_EQ(Module1.EHtext(4, j, 1), r.E0);
        EXPECT_EQ(Module1.EHtext(5, j, 1), r.other);
    }
    // Row 0 stands for the element and is never written.
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(Module1.EH(k, 0, 1), 0.0f);
    }
    for (int i = 0; i <= WindowP::names; ++i) {
        EXPECT_EQ(Module1.EHtext(1, i, 1), names[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(Module1.speciesname(i, 1), names[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(Module1.nK(1), 7);
    EXPECT_EQ(Module1.EHtext(0, 0, 1), "Iron as typed");
    EXPECT_EQ(Module1.EHtext(0, 1, 1), "1.5");
    EXPECT_EQ(Module1.EHtext(0, 2, 1), " -1.25 ");

    w->PushButton1->click();
    processEvents();
    Module1.name(3).clear();
    w = WindowP::get();
    ASSERT_NE(w, nullptr);
    processEvents();
    for (int i = 0; i <= WindowP::names; ++i) {
        EXPECT_EQ(w->EditField1[i]->text(), names[static_cast<std::size_t>(i)]) << i;
    }
    for (int j = 1; j <= WindowP::rows; ++j) {
        const RowText &r = rows[static_cast<std::size_t>(j - 1)];
        EXPECT_EQ(w->EditField2[j]->text(), r.other) << j;
        EXPECT_EQ(w->EditField3[j]->text(), r.master) << j;
        EXPECT_EQ(w->EditField4[j]->text(), r.electrons) << j;
        EXPECT_EQ(w->EditField5[j]->text(), r.E0) << j;
    }
    EXPECT_EQ(w->EditField7->text(), "1.5");
    EXPECT_EQ(w->EditField8->text(), " -1.25 ");
    // The data-set name comes back with the series and titles the plot.
    EXPECT_EQ(Module1.name(3), "Iron as typed");
    EXPECT_EQ(Module1.mytitle(3), "Iron as typed");
}

TEST_F(PTest, LastRowInUse)
{
    // nK marks the last species typed, not a count: empty species above it
    // keep their rows (and their numbers); a single blank is a species.
    struct Case
    {
        const char *what;
        std::array<const char *, 7> species;
        Integer nK;
    };
    const Case cases[] = {
        {"species 1 to 3", {"A", "B", "C", "", "", "", ""}, 3},
        {"species 1 and 5", {"A", "", "", "", "E", "", ""}, 5},
        {"none", {"", "", "", "", "", "", ""}, 0},
        {"a single blank in row 4", {"A", "", "", " ", "", "", ""}, 4},
        {"row 7 alone", {"", "", "", "", "", "", "G"}, 7},
        {"all seven", {"A", "B", "C", "D", "E", "F", "G"}, 7},
    };
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    for (int j = 1; j <= WindowP::rows; ++j) {
        type(w->EditField4[j], QString::number(j));
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int j = 1; j <= WindowP::rows; ++j) {
            type(w->EditField1[j], QString::fromLatin1(c.species[static_cast<std::size_t>(j - 1)]));
        }
        w->PushButton4->click();
        EXPECT_EQ(Module1.nK(1), c.nK);
        for (int j = 1; j <= WindowP::rows; ++j) {
            EXPECT_FLOAT_EQ(Module1.EH(1, j, 1), static_cast<float>(j)) << j;
        }
    }
}

TEST_F(PTest, ClearKeepsMasterIonAndOther)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample1->click();
    type(w->EditField1[8], "OH-");
    type(w->EditField1[9], "H2O2");
    type(w->EditField1[7], "S8");
    type(w->EditField5[7], "0.1");
    processEvents();
    Module1.track = true;
    fake.messages.clear();
    const int paints = Window1::get()->paintCount();
    w->BevelButtonClear->click();
    Module1.track = false;
    EXPECT_FLOAT_EQ(Module1.maxy, 2.0f);
    EXPECT_FLOAT_EQ(Module1.miny, -2.0f);
    processEvents();

    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(w->EditField1[i]->text(), "") << i;
    }
    for (int j = 1; j <= WindowP::rows; ++j) {
        for (const QLineEdit *f :
             {w->EditField2[j], w->EditField3[j], w->EditField4[j], w->EditField5[j]}) {
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        }
    }
    EXPECT_EQ(w->EditField1[8]->text(), "OH-");
    EXPECT_EQ(w->EditField1[9]->text(), "H2O2");
    EXPECT_EQ(w->EditField6->text(), "1");
    EXPECT_EQ(w->EditField7->text(), "2");
    EXPECT_EQ(w->EditField8->text(), "-2");
    EXPECT_EQ(Module1.name(3), "");
    EXPECT_EQ(Module1.mytitle(3), "");
    // Applied once: stored, one repaint of this window and of the plot.
    EXPECT_EQ(shownCount("WindowP.store"), 1);
    EXPECT_EQ(shownCount("WindowP.Paint"), 1);
    EXPECT_GT(Window1::get()->paintCount(), paints);
    EXPECT_EQ(Module1.nK(1), 0);
    EXPECT_EQ(Module1.EHtext(1, 1, 1), "");
    EXPECT_EQ(Module1.EHtext(1, 8, 1), "OH-");
    EXPECT_FLOAT_EQ(Module1.EH(0, 1, 1), 0.0f);
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(PTest, TypingRepaintsThisWindowOnlyWhileProcessing)
{
    // Names and coefficients redraw the half reactions; E°, the range and
    // the activity redraw nothing; none stores or repaints the plot; and
    // with processing off nothing redraws.
    struct Case
    {
        const char *field;
        bool redraws;
    };
    const Case cases[] = {
        {"EditField1(0)", true},  {"EditField1(3)", true}, {"EditField1(9)", true},
        {"EditField2(2)", true},  {"EditField3(5)", true}, {"EditField4(7)", true},
        {"EditField5(1)", false}, {"EditField6", false},   {"EditField7", false},
        {"EditField8", false},
    };
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    processEvents();
    for (const bool processing : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.field) + (processing ? " processing" : " suspended"));
            auto *field = qobject_cast<QLineEdit *>(w->control(QString::fromLatin1(c.field)));
            ASSERT_NE(field, nullptr);
            Module1.doprocess = processing;
            Module1.track = true;
            fake.messages.clear();
            const int paints = Window1::get()->paintCount();
            field->setText(field->text() + "2");
            Module1.track = false;
            Module1.doprocess = true;
            processEvents();
            EXPECT_EQ(shownCount("WindowP.Paint"), processing && c.redraws ? 1 : 0);
            EXPECT_EQ(shownCount("WindowP.store"), 0);
            EXPECT_EQ(Window1::get()->paintCount(), paints);
        }
    }
}

TEST_F(PTest, NavigatorShowsOnlyForAnOverlaySet)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        Integer io, no, no2;
        bool shown, previous, next;
        QString label;
    };
    const Case cases[] = {
        {1, 3, 2, true, true, true, "Overlay series 2 of 3"},
        {1, 3, 1, true, false, true, "Overlay series 1 of 3"},
        {1, 3, 3, true, true, false, "Overlay series 3 of 3"},
        {0, 3, 2, false, false, false, ""},
        {1, 1, 1, false, false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString() + " io " + std::to_string(c.io));
        Module1.io = c.io;
        Module1.no = c.no;
        Module1.no2 = c.no2;
        w->invalidateWindow();
        EXPECT_EQ(WindowP::shown(w->Label01), c.shown);
        EXPECT_EQ(WindowP::shown(w->GroupBox2), c.shown);
        EXPECT_EQ(WindowP::shown(w->PushButton2), c.previous);
        EXPECT_EQ(WindowP::shown(w->PushButton3), c.next);
        if (c.shown) {
            EXPECT_EQ(w->Label01->text(), c.label);
        }
    }
}

TEST_F(PTest, NavigatorStoresAndRefillsWithoutApplying)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    Module1.io = 1;
    Module1.no = 2;
    Module1.no2 = 1;
    Module1.EHtext(1, 0, 2) = "Mn(s)";
    Module1.EHtext(0, 1, 2) = "3";
    type(w->EditField1[0], "Cr(s)");
    type(w->EditField7, "1");
    processEvents();
    const int paints = Window1::get()->paintCount();

    // "<" on series 1 stays there, storing the shown series.
    w->PushButton2_Action();
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_EQ(Module1.EHtext(1, 0, 1), "Cr(s)");
    EXPECT_EQ(w->EditField1[0]->text(), "Cr(s)");

    w->PushButton3->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->EditField1[0]->text(), "Mn(s)");
    EXPECT_EQ(w->EditField7->text(), "3");
    EXPECT_EQ(w->Label01->text(), "Overlay series 2 of 2");
    EXPECT_TRUE(WindowP::shown(w->PushButton2));
    EXPECT_FALSE(WindowP::shown(w->PushButton3));
    // Nothing applied: the range is that of the series stored last, 1.
    EXPECT_FLOAT_EQ(Module1.maxy, 1.0f);

    w->PushButton2->click();
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_EQ(w->EditField1[0]->text(), "Cr(s)");
    processEvents();
    EXPECT_EQ(Window1::get()->paintCount(), paints);
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(PTest, ExamplesFillEveryFieldAndApplyOnce)
{
    // Each example after a form with all seven rows typed: rows 6 and 7 come
    // back empty, the half reactions read as drawn, the texts stay as
    // listed, and one press repaints the window once.
    struct Case
    {
        const char *button;
        QString name, title, element, master, other, Emax, Emin;
        std::array<QString, 5> species;
        std::array<QString, 5> drawnAs;
        RowText row1; // as typed
        float E0first;
    };
    const Case cases[] = {
        {"BevelButtonExample1",
         "Sulfur",
         "Sulfur",
         "S(s)",
         "H+",
         "H2O",
         "2",
         "-2",
         {"HSO4-", "SO4-2", "H2S", "HS-", "S-2"},
         {"HSO4- + 7 H+ + 6 e- = S(s) + 4 H2O", "SO4-2 + 8 H+ + 6 e- = S(s) + 4 H2O",
          "S(s) + 2 H+ + 2 e- = H2S", "S(s) + H+ + 2 e- = HS-", "S(s) + 2 e- = S-2"},
         {"4", "-7", "-6", "0.333"},
         0.333f},
        // Each example titles the plot after its own element.
        {"BevelButtonExample2",
         "Iron",
         "Iron",
         "Fe(s)",
         "H+",
         "H2O",
         "2",
         "-2",
         {"Fe+2", "Fe+3", "Fe(OH)2(s)", "Fe(OH)3(s)", "FeO4-2"},
         {"Fe+2 + 2 e- = Fe(s)", "Fe+3 + 3 e- = Fe(s)", "Fe(OH)2(s) + 2 H+ + 2 e- = Fe(s) + 2 H2O",
          "Fe(OH)3(s) + 3 H+ + 3 e- = Fe(s) + 3 H2O", "FeO4-2 + 8 H+ + 6 e- = Fe(s) + 4 H2O"},
         {"0", "0", "-2", "-.440"},
         -0.44f},
        // Hidden: only reachable by its handler. No other species, its
        // coefficients empty; four chlorides balance at charge -2.
        {"BevelButtonExample3",
         "Copper",
         "Copper",
         "Cu(s)",
         "Cl-",
         "",
         "5",
         "-5",
         {"Cu+2", "CuCl+", "CuCl2", "CuCl3-", "CuCl4-2"},
         {"Cu+2 + 2 e- = Cu(s)", "CuCl+ + 2 e- = Cu(s) + Cl-", "CuCl2 + 2 e- = Cu(s) + 2 Cl-",
          "CuCl3- + 2 e- = Cu(s) + 3 Cl-", "CuCl4-2 + 2 e- = Cu(s) + 4 Cl-"},
         {"", "0", "-2", "0.340"},
         0.34f},
    };
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    Module1.mytitle(3) = "before";
    EXPECT_FALSE(WindowP::shown(w->BevelButtonExample3));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        for (int j = 1; j <= WindowP::rows; ++j) {
            type(w->EditField1[j], "X" + QString::number(j));
            type(w->EditField2[j], "9");
            type(w->EditField3[j], "9");
            type(w->EditField4[j], "9");
            type(w->EditField5[j], "9");
        }
        processEvents();
        Module1.track = true;
        fake.messages.clear();
        if (std::string(c.button) == "BevelButtonExample3") {
            w->BevelButtonExample3_Action();
        } else {
            qobject_cast<QPushButton *>(w->control(QString::fromLatin1(c.button)))->click();
        }
        Module1.track = false;
        processEvents();
        EXPECT_EQ(shownCount("WindowP.Paint"), 1);
        EXPECT_EQ(shownCount("WindowP.store"), 1);
        EXPECT_TRUE(Module1.doprocess);

        EXPECT_EQ(Module1.name(3), c.name);
        EXPECT_EQ(Module1.EHtext(0, 0, 1), c.name);
        EXPECT_EQ(Module1.mytitle(3), c.title);
        EXPECT_EQ(w->EditField1[0]->text(), c.element);
        EXPECT_EQ(w->EditField1[8]->text(), c.master);
        EXPECT_EQ(w->EditField1[9]->text(), c.other);
        EXPECT_EQ(w->EditField6->text(), "1.0");
        EXPECT_EQ(w->EditField7->text(), c.Emax);
        EXPECT_EQ(w->EditField8->text(), c.Emin);
        EXPECT_EQ(w->EditField2[1]->text(), c.row1.other);
        EXPECT_EQ(w->EditField3[1]->text(), c.row1.master);
        EXPECT_EQ(w->EditField4[1]->text(), c.row1.electrons);
        EXPECT_EQ(w->EditField5[1]->text(), c.row1.E0);
        EXPECT_FLOAT_EQ(Module1.EH(0, 1, 1), c.E0first);
        EXPECT_EQ(Module1.nK(1), 5);
        savePicture(w->grab().toImage(),
                    QStringLiteral("pourbaix/window_") + QString::fromLatin1(c.button));
        // Every name the example puts in a field shows whole: its width fits
        // the field's text area (the frame and the line edit's margins off).
        for (int i = 0; i <= 9; ++i) {
            QLineEdit *field = w->EditField1[i];
            QStyleOptionFrame option;
            option.initFrom(field);
            option.rect = field->rect();
            option.lineWidth
                = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
            const QRect contents
                = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
            const int room = contents.width() - field->textMargins().left()
                - field->textMargins().right() - 2 * 2; // the line edit's own 2-pixel margins
            EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room)
                << field->text().toStdString();
        }
        const std::vector<DrawRecord> records = drawn(w);
        for (int j = 1; j <= 5; ++j) {
            SCOPED_TRACE("row " + std::to_string(j));
            EXPECT_EQ(w->EditField1[j]->text(), c.species[static_cast<std::size_t>(j - 1)]);
            // The typesetter draws "\+" and "\7" as "+" and "7".
            EXPECT_EQ(w->halfReaction(j).remove(QLatin1Char('\\')),
                      c.drawnAs[static_cast<std::size_t>(j - 1)]);
            EXPECT_NE(textAt(records, 365, baseline(j)), nullptr);
        }
        for (int j = 6; j <= 7; ++j) {
            SCOPED_TRACE("row " + std::to_string(j));
            for (const QLineEdit *f : {w->EditField1[j], w->EditField2[j], w->EditField3[j],
                                       w->EditField4[j], w->EditField5[j]}) {
                EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
            }
            // Only the other species, the master ion and "e-".
            EXPECT_EQ(textsIn(records, 0, 96, baseline(j)), 0);
            EXPECT_EQ(textsIn(records, 280, 750, baseline(j)), 0);
        }
    }
    // The copper set has no other species: its coefficients went empty.
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(Module1.EHtext(5, j, 1), "") << j;
    }
}

TEST_F(PTest, RowsDrawNamesBetweenTheFields)
{
    // Every row: the other species at 97, the master ion at 176, "e-" at
    // 253. Rows in use (species typed, or row 1): the element ending at 45,
    // the species at 290, the half reaction at 365. The data-set name at
    // 460 along the bottom.
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    typeNames(w, {"Fe(s)", "", "Fe+3", "", "", "", "", "FeO4-2", "H+", "H2O"});
    type(w->EditField4[7], "-6");
    type(w->EditField3[7], "-8");
    Module1.name(3) = "Iron";
    const std::vector<DrawRecord> records = drawn(w);
    for (int j = 1; j <= WindowP::rows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const double y = baseline(j);
        const bool inUse = j == 1 || j == 2 || j == 7;
        for (const double x : {97.0, 176.0, 253.0}) {
            EXPECT_NE(textAt(records, x, y), nullptr) << x;
        }
        EXPECT_EQ(textAt(records, 45 - plainWidth("Fe(s)"), y) != nullptr, inUse);
        EXPECT_EQ(textAt(records, 365, y) != nullptr, inUse);
        EXPECT_EQ(textAt(records, 290, y) != nullptr, j != 1 && inUse);
    }
    EXPECT_EQ(w->halfReaction(1), "Fe(s)");
    EXPECT_EQ(w->halfReaction(7), R"(FeO4-2 \+ \8 H+ \+ \6 e- = Fe(s))");
    bool note = false;
    for (const DrawRecord &r : records) {
        note = note || (r.kind == DrawRecord::Text && r.x1 == 460 && r.y1 > 390 && r.y1 < 410);
    }
    EXPECT_TRUE(note);
}

TEST_F(PTest, TrackMessagesOnOpeningInOrder)
{
    Module1.track = true;
    fake.messages.clear();
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    processEvents();
    Module1.track = false;
    QStringList own;
    for (const QString &m : fake.messages) {
        if (m.contains("WindowP.")) {
            own << m.mid(m.lastIndexOf(Module1.CR) + 1);
        }
    }
    ASSERT_GE(own.size(), 4);
    EXPECT_EQ(
        own.mid(0, 4),
        QStringList({"WindowP.retrieve", "WindowP.store", "WindowP.process", "WindowP.Paint"}));
}

TEST_F(PTest, KeepAppliesFirstHelpAndClose)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample2->click();
    fake.saveAnswer.clear();
    type(w->EditField7, "1");
    w->BevelButtonKeep->click();
    EXPECT_EQ(Module1.EHtext(0, 1, 1), "1"); // applied before the record
    processEvents();
    w->BevelButtonHelp->click();
    processEvents();
    EXPECT_TRUE(Module1.windowMessageisopen);
    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(WindowP::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowPisopen);
}

TEST_F(PTest, WindowAsAUserSeesIt)
{
    // Both examples rendered for a look: nothing overlaps or is cut off.
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    for (const char *button : {"BevelButtonExample1", "BevelButtonExample2"}) {
        qobject_cast<QPushButton *>(w->control(QString::fromLatin1(button)))->click();
        processEvents();
        const QImage image = w->grab().toImage();
        EXPECT_EQ(image.size(), QSize(750, 410) * image.devicePixelRatio());
        savePicture(image, QStringLiteral("window_p_") + QString::fromLatin1(button));
    }
}

TEST_F(PTest, DarkModeDrawsTheRowsInWhite)
{
    // The drawn names and half reactions: near-black on the light window,
    // white in dark mode (no pixel darker than the background).
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample1->click();
    processEvents();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        fake.dark = dark;
        const QImage image = w->grab().toImage();
        const int background = qGray(image.pixel(400, 300));
        int darkest = 255;
        // The half reaction of row 1, right of the divider.
        const int y = static_cast<int>(baseline(1));
        for (int x = 365; x < 600; ++x) {
            for (int yy = y - 12; yy <= y + 4; ++yy) {
                darkest = std::min(darkest, qGray(image.pixel(x, yy)));
            }
        }
        if (dark) {
            EXPECT_GE(darkest, background);
        } else {
            EXPECT_LT(darkest, 80);
        }
    }
    fake.dark = false;
}

// A refused number refuses the whole form: the series keeps the form taken
// before, so the map and the record stay those of that form; the warning
// names the field and the record ends with it.
TEST_F(PTest, RefusedFormKeepsTheMapAndTheRecord)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample2->click(); // iron
    processEvents();
    ASSERT_EQ(warning(w), QString());
    const struct
    {
        QLineEdit *field;
        const char *typed;
        const char *warning;
    } cases[] = {
        {w->EditField7, "abc", "Emax: not a number"},
        {w->EditField8, "1 000", "Emin: digits grouped"},
        // Rows as the user counts the equations, the first being row 1; the
        // master-ion and other coefficients by the species written after them.
        {w->EditField5[3], "1,000", "E\u00b0 (row 3): comma may group thousands"},
        {w->EditField4[2], "1.2.3", "e- (row 2): too many points"},
        {w->EditField3[1], "5x", "H+ (row 1): not a number"},
        {w->EditField2[4], "1e39", "H2O (row 4) out of range"},
        // A row with no species is read and refused all the same.
        {w->EditField5[7], "0,1,2", "E\u00b0 (row 7): too many commas"},
    };
    const QStringList texts = [] {
        QStringList all;
        for (Integer i = 0; i <= 5; ++i) {
            for (Integer j = 0; j <= 9; ++j) {
                all.append(Module1.EHtext(i, j, 1));
            }
        }
        return all;
    }();
    int cellsBefore = 0;
    const QImage before = map(&cellsBefore);
    ASSERT_GT(cellsBefore, 0);
    const QStringList recordBefore = record();
    const auto reactions = [w] {
        QStringList all;
        for (int j = 1; j <= WindowP::rows; ++j) {
            all.append(w->halfReaction(j));
        }
        return all;
    };
    const QStringList reactionsBefore = reactions();
    // Iron(II) from the metal, as the example writes it.
    ASSERT_EQ(reactionsBefore.at(0), R"(Fe+2 \+ \2 e- = Fe(s))");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString was = c.field->text();
        type(c.field, QString::fromUtf8(c.typed));
        pressEnter(c.field);
        processEvents();
        EXPECT_EQ(warning(w), QString::fromUtf8(c.warning));
        qsizetype at = 0;
        for (Integer i = 0; i <= 5; ++i) {
            for (Integer j = 0; j <= 9; ++j) {
                EXPECT_EQ(Module1.EHtext(i, j, 1), texts[at++]) << i << ", " << j;
            }
        }
        EXPECT_FLOAT_EQ(Module1.EH(0, 1, 1), -0.44f);
        EXPECT_PRED_FORMAT2(samePictures, map(), before);
        EXPECT_EQ(record(), recordBefore + QStringList {QString::fromUtf8(c.warning)});
        // A refused coefficient leaves its row's half reaction as it was.
        EXPECT_EQ(reactions(), reactionsBefore);
        type(c.field, was);
        pressEnter(c.field);
        processEvents();
        EXPECT_EQ(warning(w), QString());
        EXPECT_EQ(record(), recordBefore);
    }
}

// After Clear no form of the series was taken: a refused form then draws no
// map (not the iron map before Clear) and the record says there is no
// result and why; the next taken form draws again.
TEST_F(PTest, AfterClearARefusedFormDrawsNoMapAndTheRecordStatesNoResult)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample2->click();
    w->BevelButtonClear->click();
    processEvents();
    ASSERT_EQ(Module1.formTaken(1), 0);
    typeNames(w, {"Fe(s)", "Fe+2", "Fe+3", "", "", "", "", "", "H+", "H2O"});
    typeRows(w,
             {{{"0", "0", "-2", "-.440"},
               {"0", "0", "-3", "-.0363"},
               {"", "", "", ""},
               {"", "", "", ""},
               {"", "", "", ""},
               {"", "", "", ""},
               {"", "", "", ""}}});
    type(w->EditField7, "abc");
    pressEnter(w->EditField7);
    processEvents();
    EXPECT_EQ(warning(w), "Emax: not a number");
    EXPECT_FALSE(seriesAnswers(Module1, 1));
    int cells = -1;
    map(&cells);
    EXPECT_EQ(cells, 0);
    const QStringList lines = record();
    EXPECT_TRUE(lines.contains("no result (Emax: not a number)")) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.last(), "Emax: not a number");

    type(w->EditField7, "2");
    pressEnter(w->EditField7);
    processEvents();
    EXPECT_EQ(warning(w), QString());
    map(&cells);
    EXPECT_GT(cells, 0);
    for (const QString &line : record()) {
        EXPECT_FALSE(line.startsWith("no result")) << line.toStdString();
    }
}

// In a locale that writes a decimal comma, E\u00b0 "-0,440" is taken as
// -0.44 V and the record writes the typed digits with a point.
TEST_F(PTest, DecimalCommaIsTakenAndRecordedWithAPoint)
{
    setTypedDecimalMark(DecimalMark::Comma);
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample2->click();
    type(w->EditField5[1], "-0,440");
    type(w->EditField5[2], "0,100");
    type(w->EditField7, "1,500");
    pressEnter(w->EditField7);
    processEvents();
    EXPECT_EQ(warning(w), QString());
    EXPECT_FLOAT_EQ(Module1.EH(0, 1, 1), -0.44f);
    EXPECT_FLOAT_EQ(Module1.EH(0, 2, 1), 0.1f);
    EXPECT_EQ(Module1.EHtext(4, 2, 1), "0,100");
    const QStringList lines = record();
    EXPECT_TRUE(
        lines.contains("Fe(s) + 0 H2O + 0 H+ + -2 e- = Fe+2, Reduction half reaction Eo = -0.440"));
    EXPECT_TRUE(
        lines.contains("Fe(s) + 0 H2O + 0 H+ + -3 e- = Fe+3, Reduction half reaction Eo = 0.100"));
    EXPECT_TRUE(lines.contains("Emax, V = 1.500"));
}

// A name takes at most 200 characters, and no control character of a paste
// reaches the series or a record.
TEST_F(PTest, NamesAreBoundedAndStoredWithoutControlCharacters)
{
    WindowP *w = choose();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample2->click();
    w->EditField1[1]->selectAll();
    w->EditField1[1]->insert(QString(100000, QLatin1Char('X')));
    EXPECT_EQ(w->EditField1[1]->text().size(), 200);
    w->EditField1[2]->setText(QStringLiteral("Fe\t+3\x1b"));
    w->PushButton4->click();
    processEvents();
    EXPECT_EQ(Module1.speciesname(1, 1).size(), 200);
    EXPECT_EQ(Module1.speciesname(2, 1), "Fe+3");
    EXPECT_EQ(Module1.EHtext(1, 2, 1), "Fe+3");
    EXPECT_TRUE(record().contains("Fe+3"));
}
