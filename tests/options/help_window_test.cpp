// The help window: its place and size, its page following the plot type,
// closing, the hint, dark mode, and screens too short for it.

#include "acidbase/window_ka.h"
#include "app/startup.h"
#include "options/help_pages.h"
#include "options/window_message.h"
#include "shell/floating_frames.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "shell/window_table.h"
#include "support/child_process.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/placement_checks.h"
#include "support/rect_text.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

class HelpWindowTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        WindowMessage::setRecorder(&records);
    }
    void TearDown() override
    {
        WindowMessage::setRecorder(nullptr);
        GuiTest::TearDown();
    }

    // Runs events until the help window has painted.
    bool waitForHelpPaint()
    {
        records.clear();
        return waitFor([this] { return !records.empty(); }, "the help window painted");
    }

    // The texts that the help window's paint drew, painted now.
    QStringList paintedTexts()
    {
        WindowMessage *w = WindowMessage::ifOpen();
        if (w == nullptr) {
            return {};
        }
        processEvents();
        records.clear();
        w->Page->repaint();
        QStringList texts;
        for (const DrawRecord &r : records) {
            texts.append(r.text);
        }
        return texts;
    }

    std::vector<DrawRecord> records;
};

const QString distribution
    = QStringLiteral("The plotted lines will show the relative amount of each species as");
const QString analyte
    = QStringLiteral("Analyte is the moles/liter in the flask and titrant is the");

} // namespace

TEST_F(HelpWindowTest, OpensBesideTheMainWindowsRightEdgeOnce)
{
    EXPECT_EQ(WindowMessage::openLeft(0, 1024, 475, 51), 498);
    EXPECT_EQ(WindowMessage::openLeft(0, 500, 475, 51), 0);
    EXPECT_EQ(WindowMessage::openLeft(100, 400, 475, 20), 5);

    Module1.itype = 1;
    Module1.bord = 38;
    showWindow(WindowId::Message);
    WindowMessage *w = WindowMessage::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowMessageisopen);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Help");
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(w->parentWidget(), Window1::get());
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // Its own place, right edge one border unit inside the main window's,
    // centred on the screen, where that is free; else the nearest free space.
    const QRect main = Window1::get()->frameGeometry();
    expectInFreeSpace(
        w,
        {WindowMessage::openLeft(main.x(), main.width(), w->frameGeometry().width(), 38),
         (fake.screenHeight - w->frameGeometry().height()) / 2});
    EXPECT_EQ(w->PushButton1->text(), "Close");
    EXPECT_EQ(w->PushButton1->pos(), WindowMessage::closeButtonPos(w->size()));
    EXPECT_EQ(w->PushButton1->size(), QSize(60, 20));
    EXPECT_EQ(w->Canvas1->geometry(), QRect(20, 16, 64, 64));
    EXPECT_EQ(w->Label7->text(), "(keyboard = enter)");
    EXPECT_EQ(w->Label7->pos(), w->PushButton1->pos() + QPoint(-25, 23));

    // A second Help click: the same window, where the user left it.
    w->move(w->x() - 30, w->y() + 40);
    const QPoint at = w->pos();
    showWindow(WindowId::Message);
    EXPECT_EQ(WindowMessage::ifOpen(), w);
    EXPECT_EQ(w->pos(), at);
    int helpWindows = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        helpWindows += qobject_cast<WindowMessage *>(top) != nullptr && top->isVisible();
    }
    EXPECT_EQ(helpWindows, 1);
}

TEST_F(HelpWindowTest, WindowGrowsToHoldTheLongestPage)
{
    // With a line step of 17 the last line of code 4 stands at 16 + 37.25 x 17;
    // the window grows so that it clears the Close button, which moves down.
    const double bottom17 = 16 + 37.25 * 17 + 4;
    struct Row
    {
        double bottom, right;
        QSize size;
    };
    const Row rows[] = {
        {540.3, 446, QSize(475, 620)},
        {572, 455, QSize(475, 620)},
        {bottom17, 446, QSize(475, 620 + 82)},
        {540.3, 460.5, QSize(481, 620)},
    };
    for (const Row &row : rows) {
        const QSize size = WindowMessage::contentSize(row.bottom, row.right);
        EXPECT_EQ(size, row.size) << row.bottom;
        const QPoint button = WindowMessage::closeButtonPos(size);
        EXPECT_GE(button.y(), row.bottom + 8);
        EXPECT_EQ(size.height() - button.y(), 40);
        EXPECT_EQ(size.width() - button.x(), 85);
        EXPECT_GE(size.width(), row.right + 20);
    }

    // The window as built: every page of the family clears the Close button,
    // the hint and the icon, and stays inside the window.
    Module1.itype = 4;
    showWindow(WindowId::Message);
    processEvents();
    WindowMessage *w = WindowMessage::ifOpen();
    ASSERT_NE(w, nullptr);
    const QRect button = w->PushButton1->geometry().united(w->Label7->geometry());
    for (qint64 code = 1; code <= 19; ++code) {
        SCOPED_TRACE(code);
        Module1.itype = code;
        records.clear();
        w->Page->repaint();
        ASSERT_FALSE(records.empty());
        for (const DrawRecord &r : records) {
            QFont f(Graphics::fontFamily());
            f.setPixelSize(static_cast<int>(r.textSize));
            f.setBold(r.bold);
            f.setItalic(r.italic);
            const QFontMetricsF m(f);
            const QRectF box(r.x1, r.y1 - m.ascent(), m.horizontalAdvance(r.text), m.height());
            EXPECT_FALSE(box.intersects(button)) << r.text.toStdString();
            EXPECT_FALSE(box.intersects(w->Canvas1->geometry())) << r.text.toStdString();
            EXPECT_TRUE(QRectF(w->rect()).contains(box)) << r.text.toStdString();
        }
    }
}

TEST_F(HelpWindowTest, PageFollowsThePlotTypeChosenFromTheMenu)
{
    Module1.itype = 1;
    showWindow(WindowId::Message);
    ASSERT_NE(WindowMessage::ifOpen(), nullptr);
    QStringList texts = paintedTexts();
    EXPECT_TRUE(texts.contains(distribution));
    EXPECT_FALSE(texts.contains(analyte));

    // pH titration from the Plot menu: the main window repaints, and its paint
    // asks the help window to draw the new page.
    menuItem("TitrateAcid")->trigger();
    EXPECT_EQ(Module1.itype, 3);
    ASSERT_TRUE(waitForHelpPaint());
    texts.clear();
    for (const DrawRecord &r : records) {
        texts.append(r.text);
    }
    EXPECT_TRUE(texts.contains(analyte));
    EXPECT_FALSE(texts.contains(distribution));
    EXPECT_TRUE(Module1.windowMessageisopen);

    // The same item again clears the plot type: the page is empty, the window stays.
    menuItem("TitrateAcid")->trigger();
    EXPECT_EQ(Module1.itype, 0);
    processEvents();
    ASSERT_NE(WindowMessage::ifOpen(), nullptr);
    EXPECT_TRUE(paintedTexts().isEmpty());
    EXPECT_TRUE(WindowMessage::ifOpen()->PushButton1->isVisible());
    EXPECT_TRUE(WindowMessage::ifOpen()->Canvas1->isVisible());
}

TEST_F(HelpWindowTest, MasterIonPlotTypesCloseTheWindow)
{
    Module1.itype = 13;
    showWindow(WindowId::Message);
    ASSERT_NE(WindowMessage::ifOpen(), nullptr);

    // "Distribution vs pX (with Ks)" is code 21.
    menuItem("Distribution")->trigger();
    EXPECT_EQ(Module1.itype, 21);
    processEvents();
    paintNow();
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowMessageisopen);
    // Later main-window paints leave it closed.
    paintNow();
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);

    // The same for the other codes without a page of their own, reached directly.
    for (qint64 code : {22, 25, 26, 27, 28, 29}) {
        SCOPED_TRACE(code);
        Module1.itype = 5;
        showWindow(WindowId::Message);
        ASSERT_TRUE(Module1.windowMessageisopen);
        Module1.itype = code;
        paintNow();
        processEvents();
        EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
        EXPECT_FALSE(Module1.windowMessageisopen);
    }

    // A Help button pressed while such a code is current shows no window.
    showWindow(WindowId::Message);
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowMessageisopen);
}

TEST_F(HelpWindowTest, DefinitionsAndCloseWindowsCloseIt)
{
    // A Definitions command closes the window when it is open ...
    Module1.itype = 2;
    showWindow(WindowId::Message);
    ASSERT_TRUE(Module1.windowMessageisopen);
    closeWindow(WindowId::Message);
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowMessageisopen);
    // ... and does not create it when it is closed.
    closeWindow(WindowId::Message);
    repaintWindow(WindowId::Message);
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowMessageisopen);

    showWindow(WindowId::Message);
    ASSERT_TRUE(Module1.windowMessageisopen);
    menuItem("OptionClose")->trigger();
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowMessageisopen);
    // Closed, the main window no longer repaints it.
    paintNow();
    processEvents();
    EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
}

TEST_F(HelpWindowTest, CloseButtonReturnAndCloseBoxCloseIt)
{
    Module1.itype = 11;
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        showWindow(WindowId::Message);
        WindowMessage *w = WindowMessage::ifOpen();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->PushButton1->isDefault());
        EXPECT_EQ(w->PushButton1->focusPolicy(), Qt::StrongFocus); // Tab reaches it
        if (how == 0) {
            w->PushButton1->click();
        } else if (how == 1) {
            QTest::keyClick(w, Qt::Key_Return);
        } else {
            w->close(); // the close box
        }
        processEvents();
        EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
        EXPECT_FALSE(Module1.windowMessageisopen);
    }
    // The next Help click creates a new window, placed anew.
    showWindow(WindowId::Message);
    ASSERT_NE(WindowMessage::ifOpen(), nullptr);
    const QRect main = Window1::get()->frameGeometry();
    const QWidget *w = WindowMessage::ifOpen();
    expectInFreeSpace(w,
                      {WindowMessage::openLeft(main.x(), main.width(), w->frameGeometry().width(),
                                               static_cast<int>(Module1.bord)),
                       (fake.screenHeight - w->frameGeometry().height()) / 2});
}

TEST_F(HelpWindowTest, HintShowsOnlyWhileTheWindowIsActive)
{
    Module1.itype = 1;
    showWindow(WindowId::Message);
    WindowMessage *w = WindowMessage::ifOpen();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    processEvents();
    EXPECT_TRUE(w->Label7->isVisible());
    QApplication::setActiveWindow(Window1::get());
    processEvents();
    EXPECT_FALSE(w->Label7->isVisible());
}

TEST_F(HelpWindowTest, DarkModePaintsThePageWhite)
{
    fake.dark = true;
    Module1.itype = 16;
    showWindow(WindowId::Message);
    ASSERT_NE(WindowMessage::ifOpen(), nullptr);
    const QStringList texts = paintedTexts();
    ASSERT_FALSE(texts.isEmpty());
    for (const DrawRecord &r : records) {
        EXPECT_EQ(r.color, QColor(255, 255, 255));
    }
}

namespace {

// Screens as the layout sees them (available areas, desktop pixels): three
// too short for the whole window, and the four usual ones.
struct HelpScreen
{
    const char *what;
    QRect area;
    bool scrolls;
    bool across = false; // narrower than the page: it scrolls across too
};
const HelpScreen helpScreens[] = {
    {"1024 x 600", {0, 0, 1024, 600}, true},
    {"1366 x 768 at 125 %", {0, 0, 1093, 614}, true},
    {"1366 x 768 at 150 %", {0, 0, 911, 512}, true},
    {"1366 x 768", {0, 0, 1366, 768}, false},
    {"1920 x 1080", {0, 0, 1920, 1080}, false},
    {"1920 x 1080 at 150 %", {0, 0, 1280, 720}, false},
    {"1280 x 1024", {0, 0, 1280, 1024}, false},
    {"800 x 600 at 175 %", {0, 0, 457, 343}, true, true},
};

} // namespace

TEST_F(HelpWindowTest, FittedSizeTakesTheAvailableHeight)
{
    const QSize form(508, 624);
    const struct
    {
        int available, bar;
        QSize size;
    } rows[] = {
        {1080, 15, form}, // fits: the form, no bar
        {624, 15, form}, // just fits
        {623, 15, QSize(523, 623)}, // one pixel short: the available height, room for the bar
        {512, 12, QSize(520, 512)},
        {120, 15, QSize(523, 140)}, // never shorter than the Close strip and a few lines
    };
    for (const auto &r : rows) {
        EXPECT_EQ(WindowMessage::fittedSize(form, r.available, r.bar), r.size) << r.available;
    }
}

// On each screen the whole window and its Close button lie on the available
// area; on the short ones the window takes the area's height below the main
// window's bars and the page scrolls to its last line, which then shows
// above the Close button.
TEST_F(HelpWindowTest, CloseStaysOnShortScreensAndThePageScrolls)
{
    Module1.itype = 4; // the longest page of the acid-base family
    for (const HelpScreen &screen : helpScreens) {
        SCOPED_TRACE(screen.what);
        fake.screenWidth = screen.area.width();
        fake.screenHeight = screen.area.height();
        showWindow(WindowId::Message);
        processEvents();
        WindowMessage *w = WindowMessage::ifOpen();
        ASSERT_NE(w, nullptr);
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.area.contains(frame)) << rectText(frame);
        const QRect close(w->PushButton1->mapToGlobal(QPoint(0, 0)), w->PushButton1->size());
        EXPECT_TRUE(screen.area.contains(close)) << rectText(close);
        EXPECT_TRUE(w->PushButton1->isVisible());
        EXPECT_EQ(w->PushButton1->pos(), WindowMessage::closeButtonPos(w->size()));
        // The page view ends above the Close button's strip.
        EXPECT_LE(w->PageScroll->geometry().bottom(), w->PushButton1->y());

        QScrollBar *bar = w->PageScroll->verticalScrollBar();
        EXPECT_EQ(bar->isVisible(), screen.scrolls);
        EXPECT_EQ(w->PageScroll->horizontalScrollBar()->isVisible(), screen.across);
        if (screen.scrolls) {
            // It takes the area's height below the main window's title and
            // menu bars (a pixel more at a fractional scale keeps them clear).
            const int barsBottom = Window1::get()->Canvas1->mapToGlobal(QPoint(0, 0)).y();
            EXPECT_GE(frame.top(), barsBottom);
            EXPECT_LE(frame.top(), barsBottom + 1);
            EXPECT_EQ(frame.bottom(), screen.area.bottom());
            EXPECT_EQ(bar->maximum(), w->Page->height() - w->PageScroll->viewport()->height());
        } else {
            EXPECT_EQ(w->PageScroll->viewport()->size(), w->Page->size());
        }
        // Scrolled to the end, the lowest text of the page shows whole in the view.
        bar->setValue(bar->maximum());
        const QStringList texts = paintedTexts();
        ASSERT_FALSE(texts.isEmpty());
        double lowest = 0.0;
        for (const DrawRecord &r : records) {
            QFont f(Graphics::fontFamily());
            f.setPixelSize(static_cast<int>(r.textSize));
            lowest = std::max(lowest, r.y1 + QFontMetricsF(f).descent());
        }
        const QPoint end = w->Page->mapTo(w, QPoint(0, static_cast<int>(std::ceil(lowest))));
        EXPECT_LE(end.y(), w->PageScroll->geometry().bottom()) << lowest;
        EXPECT_GE(end.y(), 0);
        savePicture(
            w->grab().toImage(),
            QStringLiteral("help/screen_%1x%2").arg(screen.area.width()).arg(screen.area.height()));

        // Reachable: a click on Close closes it.
        QTest::mouseClick(w->PushButton1, Qt::LeftButton);
        processEvents();
        EXPECT_EQ(WindowMessage::ifOpen(), nullptr);
    }
}

namespace {

const char *shortScreenKind = "help-short-screen";

// The child's run on one screen: opens the acid-base titration and its Help,
// prints the screen, Help's frame and its Close button on the desktop, tells
// a fault where either leaves the screen's available area, then closes Help
// with its button. 0 when all is well.
void openHelpOnTheScreen()
{
    const auto done = [](int status) {
        std::fflush(stdout);
        QCoreApplication::exit(status);
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %s\n", rectText(area).c_str());
    closeFloatingWindows();
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    waitForWindowsSteady("the windows laid out after the pH titration was chosen");
    WindowKa *ka = WindowKa::ifOpen();
    if (ka == nullptr) {
        done(3);
        return;
    }
    ka->BevelButtonHelp->click();
    waitFor([] { return WindowMessage::ifOpen() != nullptr; }, "Help open");
    waitForWindowsSteady("the windows laid out after Help opened");
    WindowMessage *help = WindowMessage::ifOpen();
    if (help == nullptr) {
        fault("Help did not open");
        done(childRunCode());
        return;
    }
    const QRect frame = help->frameGeometry();
    const QRect close(help->PushButton1->mapToGlobal(QPoint(0, 0)), help->PushButton1->size());
    std::printf("help %s close %s scroll %d\n", rectText(frame).c_str(), rectText(close).c_str(),
                help->PageScroll->verticalScrollBar()->maximum());
    if (!area.contains(frame)) {
        fault("Help leaves the screen");
    }
    if (!area.contains(close)) {
        fault("Close leaves the screen");
    }
    savePicture(help->grab().toImage(),
                QStringLiteral("help/child_%1x%2").arg(area.width()).arg(area.height()));
    help->PushButton1->click();
    // Help closes at once or never: the events the click left run, then
    // the check reads the outcome.
    settleEvents();
    if (WindowMessage::ifOpen() != nullptr) {
        fault("Close left Help open");
    }
    done(childRunCode());
}

int runOnOneScreen(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { openHelpOnTheScreen(); });
}

[[maybe_unused]] const bool shortScreenRunAdded = addChildRun(shortScreenKind, runOnOneScreen);

} // namespace

// The same on Qt's own offscreen platform, one screen from a layout file,
// two of them scaled as the desktop scales a 1366 x 768 monitor: Help opened
// from the acid-base window's button keeps its Close button on the screen.
TEST(HelpOnShortScreens, CloseLiesOnTheScreenOfTheOffscreenPlatform)
{
    for (const ShortOffscreenScreen &screen : shortOffscreenScreens) {
        SCOPED_TRACE(screen.what);
        const ChildOutcome child = runOnOffscreenScreens(shortScreenKind, {screen.screen},
                                                         QString::fromLatin1(screen.scale), 120000);
        ASSERT_TRUE(child.ended) << "the child did not end";
        ASSERT_TRUE(child.normalExit) << child.err;
        EXPECT_EQ(child.code, 0) << child.out << child.err;
        EXPECT_NE(child.out.find(std::string("screen ") + screen.expected), std::string::npos)
            << child.out;
    }
}

TEST_F(HelpWindowTest, FittedWidthTakesTheRoomBesideTheInputWindowWhereTheScreenIsNarrow)
{
    const struct
    {
        const char *what;
        int room, beside;
        int width;
    } rows[] = {
        {"wide: the form", 1366, 994, 520},
        {"no input window open", 800, 0, 520},
        {"the room beside the input window", 800, 426, 426},
        {"beside it just holds the form", 800, 520, 520},
        {"the area narrower than the room beside", 400, 426, 400},
        {"little room beside: never below 240", 800, 120, 240},
        {"little room beside, a narrower area", 200, 120, 200},
        {"no room to measure", 0, 0, 520},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(WindowMessage::fittedWidth(520, r.room, r.beside), r.width) << r.what;
    }
}

// On an old 800 x 600 screen the acid window stands at the right edge: Help
// opened from it takes the room left of it, leaves its title bar and its
// fields free, and its page scrolls across to the end of its widest line.
TEST_F(HelpWindowTest, OnANarrowScreenHelpStandsBesideTheAcidWindowAndScrollsAcross)
{
    fake.screenWidth = 800;
    fake.screenHeight = 600;
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    processEvents();
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonHelp->click();
    processEvents();
    WindowMessage *help = WindowMessage::ifOpen();
    ASSERT_NE(help, nullptr);
    const QRect acid = frameOf(ka);
    const QRect frame = frameOf(help);
    EXPECT_LE(frame.width(), 800 - acid.width()) << rectText(frame) << " " << rectText(acid);
    EXPECT_FALSE(frame.intersects(acid)) << rectText(frame) << " " << rectText(acid);
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(frame)) << rectText(frame);

    QScrollBar *across = help->PageScroll->horizontalScrollBar();
    EXPECT_TRUE(across->isVisible());
    EXPECT_EQ(across->maximum(), help->Page->width() - help->PageScroll->viewport()->width());
    const QRect close(help->PushButton1->mapTo(help, QPoint(0, 0)), help->PushButton1->size());
    EXPECT_TRUE(help->rect().contains(close)) << rectText(close);
}

// Cut shorter to cascade with other windows, the help window keeps its Close
// strip at its bottom and scrolls its page, a scroll bar beside it and as wide
// as it said it would be; it is never cut below the strip and the shortest
// view of the page, and fitted to the main screen anew it takes its whole
// height again.
TEST_F(HelpWindowTest, CutToCascadeItScrollsAboveItsCloseStripUntilFittedAnew)
{
    Module1.itype = 4;
    showWindow(WindowId::Message);
    processEvents();
    WindowMessage *w = WindowMessage::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->PageScroll->verticalScrollBar()->isVisible());
    const QSize whole = w->size();
    const QSize decoration = decorationSizeOf(w);
    const int least = w->leastFrameHeight() - decoration.height();
    const int strip = WindowMessage::closeButtonPos(whole).y();
    EXPECT_LT(least, whole.height());
    EXPECT_GT(least, whole.height() - strip);
    const int cutWidth = w->cutFrameWidth() - decoration.width();

    for (const int height : {whole.height() - 150, least, 1}) {
        SCOPED_TRACE(height);
        w->cutFrameTo(height + decoration.height());
        processEvents();
        EXPECT_EQ(w->height(), std::max(height, least));
        EXPECT_EQ(w->width(), cutWidth);
        EXPECT_TRUE(w->PageScroll->verticalScrollBar()->isVisible());
        EXPECT_EQ(w->PushButton1->pos(), WindowMessage::closeButtonPos(w->size()));
        EXPECT_LE(w->PageScroll->geometry().bottom(), w->PushButton1->y());
    }
    w->fitToMainScreen();
    processEvents();
    EXPECT_EQ(w->size(), whole);
    EXPECT_FALSE(w->PageScroll->verticalScrollBar()->isVisible());
}
