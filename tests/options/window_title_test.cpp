// The plot title and data note window driven as a user drives it: opened
// from the Options menu, typed into, applied, resized, closed.

#include "acidbase/window_ka.h"
#include "option_window_look.h"
#include "options/window_title.h"
#include "records/record.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"
#include "support/placement_checks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

// The input windows with a data note; all but the acid-base window are
// stand-ins here, open when their flag says so, counting their repaints.
struct NoteWindow
{
    WindowId id;
    bool SharedState::*flag;
};

const NoteWindow standIns[] = {
    {WindowId::Kf, &SharedState::windowKfisopen},
    {WindowId::BufferKf, &SharedState::windowBufferKfisopen},
    {WindowId::K, &SharedState::windowKisopen},
    {WindowId::E, &SharedState::windowEisopen},
    {WindowId::R, &SharedState::windowRisopen},
    {WindowId::Cyclic, &SharedState::windowCyclicisopen},
    {WindowId::P, &SharedState::windowPisopen},
    {WindowId::Ks, &SharedState::windowKsisopen},
};

class TitleTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        for (const NoteWindow &n : standIns) {
            saved[n.id] = windowHooks(n.id);
            windowHooks(n.id) = {};
            windowHooks(n.id).repaint = [this, id = n.id] { ++repaints[id]; };
        }
        // The real acid-base window, counted on its way.
        saved[WindowId::Ka] = windowHooks(WindowId::Ka);
        windowHooks(WindowId::Ka).repaint = [this, inner = saved[WindowId::Ka].repaint] {
            ++repaints[WindowId::Ka];
            inner();
        };
    }

    void TearDown() override
    {
        for (const NoteWindow &n : standIns) {
            Module1.*n.flag = false;
        }
        for (auto &[id, hooks] : saved) {
            windowHooks(id) = hooks;
        }
        GuiTest::TearDown();
    }

    // Chooses the Title item as a user does, for plot type code itype.
    static WindowTitle *openTitle(qint64 itype)
    {
        Module1.itype = itype;
        Window1::get()->enableMenuItems();
        Window1::get()->runCommand(QStringLiteral("OptionTitle"));
        processEvents();
        return WindowTitle::ifOpen();
    }

    // Chooses a Plot item, which opens the acid-base window.
    static void choosePlot(const char *item)
    {
        Window1::get()->runCommand(QString::fromLatin1(item));
        processEvents();
    }

    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        GuiTest::type(field, text);
    }

    // Paints of the main window that the pending requests lead to.
    static int mainPaints()
    {
        const int before = Window1::get()->paintCount();
        processEvents();
        return Window1::get()->paintCount() - before;
    }

    std::map<WindowId, WindowHooks> saved;
    std::map<WindowId, int> repaints;
};

} // namespace

TEST_F(TitleTest, OpensBesideTheMainWindowWithTheHeightOfThePlotType)
{
    struct Case
    {
        qint64 itype;
        int height;
        int screenWidth;
    };
    const Case cases[] = {{3, 100, 1920}, {12, 125, 1920}, {13, 150, 1300}, {33, 100, 1300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itype);
        fake.screenWidth = c.screenWidth;
        WindowTitle *w = openTitle(c.itype);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Module1.windowTitleisopen);
        EXPECT_TRUE(menuItem(QStringLiteral("OptionTitle"))->isChecked());
        EXPECT_EQ(w->windowTitle(), "Edit Plot Title and Data Note");
        EXPECT_EQ(w->height(), c.height);
        EXPECT_EQ(w->minimumHeight(), c.height);
        EXPECT_EQ(w->maximumHeight(), c.height);
        EXPECT_EQ(w->minimumWidth(), 500);
        EXPECT_EQ(w->maximumWidth(), 32000);
        const QRect main = Window1::get()->frameGeometry();
        const QRect own = w->frameGeometry();
        // Preferred: right of the main window, bottom edges level; where that
        // lies over the plot, in free space.
        expectInFreeSpace(w,
                          QPoint(std::min(main.x() + main.width(), c.screenWidth - own.width()),
                                 main.y() + main.height() - own.height()));
        w->close();
        processEvents();
        EXPECT_FALSE(Module1.windowTitleisopen);
        EXPECT_FALSE(menuItem(QStringLiteral("OptionTitle"))->isChecked());
    }
}

// On a screen narrower than the form (800 x 600 at 175 %: 457 pixels) the
// window takes the screen's width, its fields shortened, and stays whole on
// it with its buttons.
TEST_F(TitleTest, OnANarrowScreenTheWindowTakesTheScreensWidth)
{
    fake.screenWidth = 457;
    fake.screenHeight = 343;
    WindowTitle *w = openTitle(3);
    ASSERT_NE(w, nullptr);
    const QRect screen(0, 0, 457, 343);
    EXPECT_TRUE(screen.contains(w->frameGeometry()));
    EXPECT_LT(w->width(), 500);
    for (const QPushButton *b : w->findChildren<QPushButton *>()) {
        if (b->isVisible()) {
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())))
                << b->objectName().toStdString();
        }
    }
    w->close();
    processEvents();
}

TEST_F(TitleTest, AcidBaseTitleAndNoteWithAndWithoutFormatting)
{
    choosePlot("TitrateAcid");
    ASSERT_TRUE(Module1.windowKaisopen);
    WindowTitle *w = openTitle(Module1.itype);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->CheckBox2->isChecked());
    EXPECT_TRUE(w->CheckBox3->isChecked()); // an input window is open
    mainPaints();

    // "Apply to" Title and Note: the title, the acid-base note, both repainted.
    type(w->EditField1, "H2SO4");
    QTest::keyClick(w->EditField1, Qt::Key_Return);
    EXPECT_EQ(Module1.mytitle(0), "H2SO4");
    EXPECT_EQ(Module1.name(0), "H2SO4");
    EXPECT_EQ(repaints[WindowId::Ka], 1);
    EXPECT_GE(mainPaints(), 1);

    // Unticking "Note" applies nothing; the next text goes to the title only,
    // and "Turn off all formatting" applies at once, on and off.
    w->CheckBox3->click();
    EXPECT_FALSE(Module1.plotnote);
    EXPECT_EQ(mainPaints(), 0);
    type(w->EditField1, "HCl");
    w->CheckBoxOff->click();
    EXPECT_EQ(Module1.mytitle(0), ":HCl");
    EXPECT_EQ(Module1.name(0), "H2SO4");
    w->CheckBoxOff->click();
    EXPECT_EQ(Module1.mytitle(0), "HCl");
    EXPECT_EQ(repaints[WindowId::Ka], 1);

    // Unticking "Title" applies nothing either; ticking it again with "Note"
    // ticked applies both.
    w->CheckBox2->click();
    EXPECT_FALSE(Module1.plottitle);
    w->CheckBox3->click();
    EXPECT_TRUE(Module1.plotnote);
    EXPECT_EQ(Module1.name(0), "HCl");
    EXPECT_EQ(Module1.mytitle(0), "HCl");
    mainPaints();
    type(w->EditField1, "HNO3");
    w->CheckBox2->click();
    EXPECT_EQ(Module1.mytitle(0), "HNO3");
    EXPECT_EQ(Module1.name(0), "HNO3");
    EXPECT_GE(mainPaints(), 1);
}

TEST_F(TitleTest, MetalLigandTitleCarriesProtonationAndComplexation)
{
    Module1.windowKfisopen = true;
    Module1.windowBufferKfisopen = true;
    Module1.aN(1) = 0.5f;
    Module1.F0prime(1) = 2.0;
    Module1.name(0) = "EDTA";
    Module1.name(1) = "Cu note";
    Module1.name(5) = "NH3";
    WindowTitle *w = openTitle(13);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EditField3->text(), "EDTA");
    EXPECT_EQ(w->EditField2->text(), "NH3");
    EXPECT_EQ(w->EditField1->text(), "Cu note");

    type(w->EditField1, "Cu");
    w->CheckBoxOff->click();
    EXPECT_EQ(Module1.mytitle(1), ":Cu, EDTA titrant protonation, NH3 buffer complexation");
    // Notes of the open windows: the main line and the complexation line.
    EXPECT_EQ(Module1.name(1), ":Cu");
    EXPECT_EQ(Module1.name(5), ":NH3");
    EXPECT_EQ(Module1.name(0), "EDTA");
    EXPECT_EQ(repaints[WindowId::Kf], 1);
    EXPECT_EQ(repaints[WindowId::BufferKf], 1);
    EXPECT_EQ(repaints[WindowId::K], 0);

    // Without protonation and side reaction the title is the line alone.
    Module1.aN(1) = 1.0f;
    Module1.F0prime(1) = 1.0;
    w->PushButton4->click();
    EXPECT_EQ(Module1.mytitle(1), ":Cu");
    // Only the protonation, without formatting switched off.
    Module1.aN(1) = 0.25f;
    w->CheckBoxOff->click();
    EXPECT_EQ(Module1.mytitle(1), "Cu, EDTA titrant protonation");
}

// Each line of the window pasted with a text nobody could mean whole: a
// million characters (cut to the 200 a line takes as it is pasted, so the
// plot and the windows answer at once), and a name carrying an escape
// sequence, a zero-width space, a direction override and isolate, a tab and
// a line break (dropped where the line is stored). The stored title and note
// and the record's title line hold only what the user can see.
TEST_F(TitleTest, PastedLinesAreCutAndStoredWithoutInvisibleCharacters)
{
    struct Line
    {
        const char *what;
        void (*setUp)(); // opens the windows whose note and title the line feeds
        QLineEdit *WindowTitle::*field;
        QString (*title)(const QString &line); // the title the line gives
        QString (*note)(); // the note it is stored in; null: none
    };
    const auto metalLigand = [] {
        Module1.windowKfisopen = true;
        Module1.windowBufferKfisopen = true;
        Module1.aN(1) = 0.5f;
        Module1.F0prime(1) = 2.0;
        Module1.name(0) = "EDTA";
        Module1.name(1) = "Cu";
        Module1.name(5) = "NH3";
        Module1.itype = 13;
    };
    const Line lines[] = {
        {"metal-ligand title and note", metalLigand, &WindowTitle::EditField1,
         [](const QString &l) {
             return l + QStringLiteral(", EDTA titrant protonation, NH3 buffer complexation");
         },
         [] { return Module1.name(1); }},
        {"other metal (complexation)", metalLigand, &WindowTitle::EditField2,
         [](const QString &l) {
             return QStringLiteral("Cu, EDTA titrant protonation, ") + l
                 + QStringLiteral(" buffer complexation");
         },
         [] { return Module1.name(5); }},
        {"ligand acid (protonation)", metalLigand, &WindowTitle::EditField3,
         [](const QString &l) {
             return QStringLiteral("Cu, ") + l
                 + QStringLiteral(" titrant protonation, NH3 buffer complexation");
         },
         nullptr},
        {"acid-base title and note",
         [] {
             if (!Module1.windowKaisopen) {
                 choosePlot("TitrateAcid"); // chosen again, the item would be unchosen
             }
         },
         &WindowTitle::EditField1, [](const QString &l) { return l; },
         [] { return Module1.name(0); }},
    };
    struct Pasted
    {
        QString text;
        QString stored;
    };
    const Pasted texts[] = {
        {QString(1'000'000, u'x'), QString(200, u'x')},
        {QStringLiteral("Fe\x1b[31mCl3\u200b\u202e(aq)\u2066\tred\n"),
         QStringLiteral("Fe[31mCl3(aq)red")},
    };
    for (const Line &line : lines) {
        for (const Pasted &pasted : texts) {
            SCOPED_TRACE(std::string(line.what) + ", " + std::to_string(pasted.text.size())
                         + " characters");
            line.setUp();
            WindowTitle *w = openTitle(Module1.itype);
            ASSERT_NE(w, nullptr);
            QLineEdit *field = w->*line.field;
            ASSERT_TRUE(field->isVisible());
            QApplication::clipboard()->setText(pasted.text);
            field->setFocus();
            field->selectAll();
            field->paste();
            EXPECT_LE(field->text().size(), 200);
            w->PushButton4->click();
            processEvents();

            const QString title = line.title(pasted.stored);
            const int k = Module1.itype == 13 ? 1 : 0;
            EXPECT_EQ(Module1.mytitle(k), title);
            if (line.note != nullptr) {
                EXPECT_EQ(line.note(), pasted.stored);
            }
            EXPECT_TRUE(composeRecord(Module1.itype).lines().contains(title));
            w->close();
            processEvents();
        }
    }
}

TEST_F(TitleTest, RedoxWindowsShareOneNote)
{
    Module1.windowEisopen = true;
    Module1.windowCyclicisopen = true;
    WindowTitle *w = openTitle(36);
    ASSERT_NE(w, nullptr);
    type(w->EditField1, "Fe+3/Fe+2");
    w->PushButton4->click();
    EXPECT_EQ(Module1.name(3), "Fe+3/Fe+2");
    EXPECT_EQ(Module1.mytitle(3), "Fe+3/Fe+2");
    EXPECT_EQ(repaints[WindowId::E], 1);
    EXPECT_EQ(repaints[WindowId::Cyclic], 1);
    EXPECT_EQ(repaints[WindowId::R], 0);
    EXPECT_EQ(repaints[WindowId::P], 0);
}

TEST_F(TitleTest, TypedTextSurvivesResizeAndRepaintUntilAnInputWindowProcesses)
{
    Module1.windowKsisopen = true;
    Module1.name(4) = "AgCl";
    WindowTitle *w = openTitle(23);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EditField1->text(), "AgCl");
    type(w->EditField1, "draft");

    // Only the width follows the user; the lines widen with it.
    w->resize(800, 300);
    processEvents();
    w->repaint();
    processEvents();
    EXPECT_EQ(w->width(), 800);
    EXPECT_EQ(w->height(), 100);
    EXPECT_EQ(w->EditField1->geometry(), QRect(9, 5, 785, 22));
    EXPECT_EQ(w->EditField2->geometry(), QRect(115, 98, 680, 22));
    EXPECT_EQ(w->EditField1->text(), "draft");
    w->hide();
    w->show();
    processEvents();
    EXPECT_EQ(w->EditField1->text(), "draft");

    // An input window's process asks for a repaint: the line follows the note.
    repaintWindow(WindowId::Title);
    EXPECT_EQ(w->EditField1->text(), "AgCl");
}

TEST_F(TitleTest, AStoredPlainNoteKeepsItsMarker)
{
    choosePlot("TitrateAcid");
    Module1.name(0) = ":Fe";
    WindowTitle *w = openTitle(Module1.itype);
    ASSERT_NE(w, nullptr);
    // Opening shows the note without its ":" and leaves the note alone.
    EXPECT_EQ(w->EditField1->text(), "Fe");
    EXPECT_EQ(Module1.name(0), ":Fe");
    EXPECT_TRUE(w->CheckBoxOff->isChecked());
    repaintWindow(WindowId::Title);
    EXPECT_EQ(Module1.name(0), ":Fe");
    w->PushButton4->click();
    EXPECT_EQ(Module1.name(0), ":Fe");
    EXPECT_EQ(Module1.mytitle(0), ":Fe");
    w->close();
    processEvents();

    // A formatted note opens with the box unticked and stays formatted.
    Module1.name(0) = "Fe+3";
    w = openTitle(Module1.itype);
    EXPECT_FALSE(w->CheckBoxOff->isChecked());
    w->PushButton4->click();
    EXPECT_EQ(Module1.name(0), "Fe+3");
}

TEST_F(TitleTest, NoteUnticksItselfWithoutAnInputWindow)
{
    WindowTitle *w = openTitle(3);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->CheckBox3->isChecked());
    EXPECT_FALSE(Module1.plotnote);
    EXPECT_EQ(Module1.mytitle(0), ""); // unticking applied nothing
    w->close();
    processEvents();
    w = openTitle(3);
    EXPECT_FALSE(w->CheckBox3->isChecked());

    // Outside the families the line shows note 0; applying writes no title
    // but still repaints the main window.
    w->close();
    processEvents();
    Module1.name(0) = "note zero";
    w = openTitle(51);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EditField1->text(), "note zero");
    mainPaints();
    type(w->EditField1, "ignored");
    w->PushButton4->click();
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(Module1.mytitle(k), "");
    }
    EXPECT_GE(mainPaints(), 1);
}

TEST_F(TitleTest, MenuToggleCloseButtonAndCloseWindows)
{
    WindowTitle *w = openTitle(3);
    ASSERT_NE(w, nullptr);
    // The menu item closes it again.
    Window1::get()->runCommand(QStringLiteral("OptionTitle"));
    processEvents();
    EXPECT_EQ(WindowTitle::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowTitleisopen);

    // The Close button clears the mark, so the item opens it again.
    w = openTitle(3);
    w->PushButton1->click();
    processEvents();
    EXPECT_FALSE(menuItem(QStringLiteral("OptionTitle"))->isChecked());
    w = openTitle(3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(menuItem(QStringLiteral("OptionTitle"))->isChecked());

    Module1.closewindows();
    processEvents();
    EXPECT_EQ(WindowTitle::ifOpen(), nullptr);
    EXPECT_FALSE(menuItem(QStringLiteral("OptionTitle"))->isChecked());
}

TEST_F(TitleTest, LooksTidy)
{
    const AppFontScope font;
    Module1.windowKfisopen = true;
    Module1.name(1) = "Cu+2";
    Module1.name(0) = "EDTA";
    Module1.name(5) = "NH3";
    WindowTitle *w = openTitle(13);
    ASSERT_NE(w, nullptr);
    processEvents();
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    const QImage image = screenshot(w, QStringLiteral("window_title"));
    EXPECT_EQ(image.size(), QSize(500, 150) * image.devicePixelRatio());
}

TEST_F(TitleTest, EachHeightShowsWholeRowsOnlyAndTheHintClearOfNote)
{
    // 100 pixels (acid-base), 125 (one lower row) and 150 (both): a row that
    // the bottom edge would cut is not shown at all, and the active window's
    // "(keyboard = enter)" stays clear of the "Note" box.
    const AppFontScope font;
    for (const qint64 itype : {3, 12, 13}) {
        SCOPED_TRACE(itype);
        WindowTitle *w = openTitle(itype);
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w);
        processEvents();
        EXPECT_FALSE(w->Label7->isHidden());
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        EXPECT_EQ(!w->EditField3->isHidden(), w->height() >= 150);
        EXPECT_EQ(!w->Label01->isHidden(), w->height() >= 150);
        EXPECT_EQ(!w->EditField2->isHidden(), w->height() >= 125);
        EXPECT_EQ(!w->StaticText40->isHidden(), w->height() >= 125);
        w->close();
        processEvents();
    }
}
