// The main window laid out for the screen it stands on whenever that screen
// changes, with its input window beside it, and the option windows and
// tables standing then placed again on free room: a screen whose available
// area shrinks and grows (a projector's resolution), the main window dragged
// onto a shorter monitor and back, and a monitor whose scale changes while
// the program runs. The program opens on the primary screen.

#include "acidbase/window_ka.h"
#include "app/startup.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/child_process.h"
#include "support/gui_test.h"
#include "support/placement_checks.h"
#include "support/session.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <string>

// Qt's own hook for a screen's scale factor, as Qt's tests set it: the
// offscreen platform tells of no change of scale by itself.
class QHighDpiScaling
{
public:
    static void setScreenFactor(QScreen *screen, qreal factor);
};

namespace {

std::string rectText(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width())
        + "x" + std::to_string(r.height());
}

class MainWindowScreens : public GuiTest
{
protected:
    void TearDown() override
    {
        fake.screens.clear();
        emit QGuiApplication::primaryScreen()->availableGeometryChanged(QRect());
        processEvents();
        GuiTest::TearDown();
    }

    // The desktop's one screen becomes `area` (all of it available), as a
    // change of resolution tells of it.
    void screenBecomes(const QRect &area)
    {
        fake.screens = {{area, area}};
        emit QGuiApplication::primaryScreen()->availableGeometryChanged(area);
        processEvents();
    }

    // The pH titration of the acid-base window with its example, on a
    // session begun on `area`.
    WindowKa *titrationOn(const QRect &area)
    {
        fake.screens = {{area, area}};
        prepareSession(fake);
        Window1::get()->move(area.topLeft());
        processEvents();
        chooseItem("TitrateAcid");
        WindowKa *ka = WindowKa::ifOpen();
        if (ka != nullptr) {
            ka->BevelButtonExample->click();
            processEvents();
        }
        return ka;
    }
};

} // namespace

// A screen whose available area shrinks (a projector's 1024 x 600, a 1366 x
// 768 monitor at 150 %) and grows back while the pH titration stands: the main
// window and the acid window are laid out for the smaller area together,
// whole on it, the canvas's drawing state following; back on the larger one
// the main window is as large as it was there at start.
TEST_F(MainWindowScreens, TheMainWindowFollowsItsScreenAsItShrinksAndGrows)
{
    struct Case
    {
        const char *what;
        QRect before;
        QRect after;
    };
    const Case cases[] = {
        {"1366 x 768 to 1024 x 600", {0, 0, 1366, 768}, {0, 0, 1024, 600}},
        {"1920 x 1080 to 1024 x 600", {0, 0, 1920, 1080}, {0, 0, 1024, 600}},
        {"1366 x 768 to 150 %", {0, 0, 1366, 768}, {0, 0, 911, 512}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WindowKa *ka = titrationOn(c.before);
        ASSERT_NE(ka, nullptr);
        Window1 *main = Window1::get();
        const QSize startSize = main->frameGeometry().size();

        screenBecomes(c.after);
        EXPECT_TRUE(c.after.contains(main->frameGeometry())) << rectText(main->frameGeometry());
        EXPECT_TRUE(c.after.contains(ka->frameGeometry())) << rectText(ka->frameGeometry());
        expectBesideMain(ka);
        EXPECT_EQ(Module1.canvaswidth, main->Canvas1->width());
        EXPECT_EQ(Module1.canvasheight, main->Canvas1->height());

        screenBecomes(c.before);
        EXPECT_EQ(main->frameGeometry().size(), startSize);
        expectBesideMain(ka);
        closeFloatingWindows();
    }
}

// Preferences, Activity Corrections and the alpha table standing beside the
// pH titration when 1366 x 768 becomes 1024 x 600: each is placed again by
// the rule it opens by, on the screen and off the acid window's controls and
// the menu bar wherever the screen has such room.
TEST_F(MainWindowScreens, StandingOptionWindowsAndTablesArePlacedAgainOnFreeRoom)
{
    WindowKa *ka = titrationOn({0, 0, 1366, 768});
    ASSERT_NE(ka, nullptr);
    chooseItem("OptionPreferences");
    chooseItem("OptionDavies");
    showWindow(WindowId::Alpha);
    processEvents();
    std::vector<QWidget *> standing;
    for (const char *name : {"WindowPreferences", "WindowDavies", "WindowAlpha"}) {
        QWidget *w = nullptr;
        for (QWidget *f : floatingWindows()) {
            if (f->objectName() == QLatin1String(name)) {
                w = f;
            }
        }
        ASSERT_NE(w, nullptr) << name;
        standing.push_back(w);
    }

    const QRect after(0, 0, 1024, 600);
    screenBecomes(after);
    expectBesideMain(ka);
    for (QWidget *w : standing) {
        SCOPED_TRACE(w->objectName().toStdString());
        expectOffControls(w);
    }
}

namespace {

const char *movesKind = "main-window-moves";
const char *scaleKind = "main-window-scale";

void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 150) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    settleEvents();
}

void finish(int faults)
{
    std::fflush(stdout);
    QCoreApplication::exit(faults == 0 ? 0 : 1);
}

// The pH titration with its example; the acid window, or nullptr.
WindowKa *openTitration()
{
    closeFloatingWindows();
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    settle();
    if (WindowKa::ifOpen() == nullptr) {
        // The type was the one chosen, which choosing again switches off.
        Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
        settle();
    }
    WindowKa *ka = WindowKa::ifOpen();
    if (ka != nullptr) {
        ka->BevelButtonExample->click();
        settle();
    }
    return ka;
}

// Prints a fault for each of the main window and `other` not whole on area,
// and for the two overlapping where the area holds them side by side.
int layoutFaults(const char *when, const QRect &area, const QWidget *other)
{
    int faults = 0;
    const QRect main = Window1::get()->frameGeometry();
    std::printf("%s: main %s, %s %s\n", when, rectText(main).c_str(),
                qPrintable(other->objectName()), rectText(other->frameGeometry()).c_str());
    for (const QRect &frame : {main, other->frameGeometry()}) {
        if (!area.contains(frame)) {
            std::printf("FAULT %s: %s is not whole on %s\n", when, rectText(frame).c_str(),
                        rectText(area).c_str());
            ++faults;
        }
    }
    if (main.intersects(other->frameGeometry())
        && area.width() >= main.width() + other->frameGeometry().width()) {
        std::printf("FAULT %s: the windows overlap\n", when);
        ++faults;
    }
    return faults;
}

// The child's run on two screens (the first the primary): opens on the
// primary; the main window of the pH titration dragged onto the second
// screen lies whole on it with the acid window; dragged back and a plot type
// chosen, it is as large as at start.
void moveBetweenScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        std::printf("FAULT one screen\n");
        finish(1);
        return;
    }
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect second = screens.at(1)->availableGeometry();
    std::printf("primary %s second %s\n", rectText(primary).c_str(), rectText(second).c_str());
    int faults = 0;
    Window1 *main = Window1::get();
    if (main->frameGeometry().topLeft() != primary.topLeft()) {
        std::printf("FAULT opened at %s, not on the primary screen\n",
                    rectText(main->frameGeometry()).c_str());
        ++faults;
    }
    const WindowKa *ka = openTitration();
    if (ka == nullptr) {
        std::printf("FAULT no acid window\n");
        finish(1);
        return;
    }
    const QSize startSize = main->frameGeometry().size();

    main->move(second.x() + 40, second.y() + 30);
    settle();
    faults += layoutFaults("on the second screen", second, ka);

    main->move(primary.x() + 40, primary.y() + 30);
    settle();
    ka = openTitration();
    if (ka == nullptr || main->frameGeometry().size() != startSize) {
        std::printf("FAULT back on the primary screen the main window is %s, at start %dx%d\n",
                    rectText(main->frameGeometry()).c_str(), startSize.width(), startSize.height());
        ++faults;
    }
    finish(faults);
}

// The child's run on one 1366 x 768 screen whose scale goes from 100 % to
// 150 % while the pH titration stands: the main window and the acid window
// are laid out whole on the 911 x 512 pixels left, side by side, the main
// window at the new scale; each menu title clicked where the menu bar shows
// it opens its own menu.
void changeScale()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const WindowKa *ka = openTitration();
    if (ka == nullptr) {
        std::printf("FAULT no acid window\n");
        finish(1);
        return;
    }
    QHighDpiScaling::setScreenFactor(screen, 1.5);
    // What the platform tells when the desktop's scale changes.
    emit screen->geometryChanged(screen->geometry());
    emit screen->availableGeometryChanged(screen->availableGeometry());
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    settle();
    const QRect area = screen->availableGeometry();
    std::printf("screen %s\n", rectText(area).c_str());
    Window1 *main = Window1::get();
    int faults = layoutFaults("at 150 %", area, ka);
    if (main->devicePixelRatioF() != 1.5) {
        std::printf("FAULT the main window's scale is %g\n", main->devicePixelRatioF());
        ++faults;
    }
    QMenuBar *bar = main->menuBar();
    if (bar->width() != main->width()) {
        std::printf("FAULT the menu bar is %d wide in a window %d wide\n", bar->width(),
                    main->width());
        ++faults;
    }
    for (QAction *title : bar->actions()) {
        if (title->menu() == nullptr || !title->isVisible()) {
            continue;
        }
        const QRect drawn = bar->actionGeometry(title);
        QTest::mouseClick(bar, Qt::LeftButton, {}, drawn.center());
        settle();
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const QString shown = open != nullptr ? open->title() : QStringLiteral("no menu");
        std::printf("clicked %s at %s: %s\n", qPrintable(title->text()), rectText(drawn).c_str(),
                    qPrintable(shown));
        if (open != title->menu()) {
            std::printf("FAULT a click on %s opened %s\n", qPrintable(title->text()),
                        qPrintable(shown));
            ++faults;
        }
        if (open != nullptr) {
            open->close();
            settle();
        }
    }
    finish(faults);
}

int runMoves(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { moveBetweenScreens(); });
}

int runScale(int, char **argv)
{
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [] { changeScale(); });
}

[[maybe_unused]] const bool movesRunAdded = addChildRun(movesKind, runMoves);
[[maybe_unused]] const bool scaleRunAdded = addChildRun(scaleKind, runScale);

} // namespace

// On Qt's offscreen platform with a 1920 x 1080 primary screen and a 1024 x
// 600 one beside it, right of it and left of it (where the desktop's origin
// lies on the smaller screen).
TEST(MainWindowScreensOffscreen, TheMainWindowFollowsItOntoAShorterScreenAndBack)
{
    const struct
    {
        const char *what;
        QRect primary;
        QRect second;
    } layouts[] = {
        {"1024 x 600 right of the primary", {0, 0, 1920, 1080}, {1920, 0, 1024, 600}},
        {"1024 x 600 left of the primary", {1024, 0, 1920, 1080}, {0, 0, 1024, 600}},
    };
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.what);
        const ChildOutcome child
            = runOnOffscreenScreens(movesKind, {layout.primary, layout.second}, QString(), 120000);
        ASSERT_TRUE(child.ended) << "the child did not end";
        ASSERT_TRUE(child.normalExit) << child.err;
        EXPECT_EQ(child.code, 0) << child.out << child.err;
        EXPECT_NE(child.out.find("primary " + rectText(layout.primary)), std::string::npos)
            << child.out;
    }
}

TEST(MainWindowScreensOffscreen, TheMainWindowFollowsAScaleChangeAndItsMenusAnswerWhereDrawn)
{
    const ChildOutcome child
        = runOnOffscreenScreens(scaleKind, {QRect(0, 0, 1366, 768)}, QString(), 120000);
    ASSERT_TRUE(child.ended) << "the child did not end";
    ASSERT_TRUE(child.normalExit) << child.err;
    EXPECT_EQ(child.code, 0) << child.out << child.err;
    EXPECT_NE(child.out.find("screen 0,0 911x512"), std::string::npos) << child.out;
}
