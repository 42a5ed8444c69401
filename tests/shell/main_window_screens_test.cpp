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
#include "shell/window_intro.h"
#include "shell/window_table.h"
#include "support/child_process.h"
#include "support/desk_test.h"
#include "support/placement_checks.h"
#include "support/rect_text.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Qt's own hook for a screen's scale factor, as Qt's tests set it: the
// offscreen platform tells of no change of scale by itself.
class QHighDpiScaling
{
public:
    static void setScreenFactor(QScreen *screen, qreal factor);
};

// Qt's own entry for what the window system tells of a window's geometry,
// device pixels, as Qt's tests call it: the X server tells of a window's
// size after a change of scale, in its device pixels of before.
class QWindowSystemInterface
{
public:
    struct SynchronousDelivery;
    template<typename Delivery>
    static void handleGeometryChange(QWindow *window, const QRect &newRect);
};

namespace {

class MainWindowScreens : public DeskTest
{
protected:
    // The desktop's one screen becomes `area` (all of it available), as a
    // change of resolution tells of it.
    void screenBecomes(const QRect &area)
    {
        setMonitors({area});
        emit QGuiApplication::primaryScreen()->availableGeometryChanged(area);
        waitForWindowsSteady("the windows laid out for the screen's new area");
    }
};

} // namespace

// A screen whose available area shrinks (a projector's 1024 x 600, a 1366 x
// 768 monitor at 150 %, a taller panel) and grows back while the pH titration stands: the main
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
        // Only the height changes (a panel or a dock grows): the width alone
        // must not decide that nothing changed.
        {"1366 x 768 to 1366 x 600", {0, 0, 1366, 768}, {0, 0, 1366, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WindowKa *ka = titrationOnTheFirst({c.before});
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
    WindowKa *ka = titrationOnTheFirst({QRect(0, 0, 1366, 768)});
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
        expectOffControls(w, placedAfter(w));
    }
}

namespace {

// Frames of the four option windows of the pH titration that overlap each
// other by more than a border (2 pixels across), as "A over B by W x H".
std::vector<std::string> overlappingOptionWindows(const std::vector<QWidget *> &windows)
{
    constexpr int border = 2;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (std::size_t j = i + 1; j < windows.size(); ++j) {
            const QRect both = windows[i]->frameGeometry() & windows[j]->frameGeometry();
            if (both.width() > border && both.height() > border) {
                out.push_back(windows[i]->objectName().toStdString() + " "
                              + rectText(windows[i]->frameGeometry()) + " over "
                              + windows[j]->objectName().toStdString() + " "
                              + rectText(windows[j]->frameGeometry()));
            }
        }
    }
    return out;
}

} // namespace

// Title, Preferences, Davies f and Base Saturation opened in this order over
// the pH titration on a laptop's 1366 x 768 and a 1280 x 1024 monitor stand
// clear of each other (no more than a border across); the screen lowered to
// 1024 x 600 and raised back, they are placed again as they opened, clear of
// each other again and each off the other windows' controls; with the intro
// window standing, as after start-up, too.
TEST_F(MainWindowScreens, OptionWindowsPlacedAgainKeepClearOfEachOther)
{
    for (const bool intro : {false, true}) {
        for (const QRect &area : {QRect(0, 0, 1366, 768), QRect(0, 0, 1280, 1024)}) {
            SCOPED_TRACE(rectText(area) + (intro ? ", the intro window standing" : ""));
            ASSERT_NE(titrationOnTheFirst({area}), nullptr);
            if (intro) {
                // As after start-up: the intro window over the main window's right part.
                WindowIntro::get()->show();
                waitForWindowsSteady("the intro window laid out");
            }
            std::vector<QWidget *> options;
            for (const char *item :
                 {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"}) {
                chooseItem(item);
                const std::vector<QWidget *> open = floatingWindows();
                QWidget *opened = nullptr;
                for (QWidget *w : open) {
                    if (std::find(options.begin(), options.end(), w) == options.end()
                        && qobject_cast<InputWindow *>(w) == nullptr
                        && qobject_cast<WindowIntro *>(w) == nullptr) {
                        opened = w;
                    }
                }
                ASSERT_NE(opened, nullptr) << item;
                options.push_back(opened);
            }
            for (const std::string &overlap : overlappingOptionWindows(options)) {
                ADD_FAILURE() << "as opened: " << overlap;
            }

            screenBecomes({0, 0, 1024, 600});
            screenBecomes(area);
            for (const std::string &overlap : overlappingOptionWindows(options)) {
                ADD_FAILURE() << "placed again: " << overlap;
            }
            for (const QWidget *w : options) {
                SCOPED_TRACE(w->objectName().toStdString());
                EXPECT_TRUE(area.contains(w->frameGeometry())) << rectText(w->frameGeometry());
                expectOffControls(w, placedAfter(w));
            }
            closeFloatingWindows();
        }
    }
}

namespace {

const char *movesKind = "main-window-moves";
const char *scaleKind = "main-window-scale";
const char *optionsKind = "option-windows-placed-again";
const char *cycleKind = "main-window-scale-cycle";
const char *optionsCycleKind = "option-windows-scale-cycle";
const char *staleKind = "main-window-stale-size";

// Ends the child's run: 1 where it told a fault or missed a wait.
void finish()
{
    std::fflush(stdout);
    QCoreApplication::exit(childRunCode());
}

// The pH titration with its example; the acid window, or nullptr.
WindowKa *openTitration()
{
    closeFloatingWindows();
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    waitForWindowsSteady("the windows laid out after the pH titration was chosen");
    if (WindowKa::ifOpen() == nullptr) {
        // The type was the one chosen, which choosing again switches off.
        Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
        waitForWindowsSteady("the windows laid out after the pH titration was chosen again");
    }
    WindowKa *ka = WindowKa::ifOpen();
    if (ka != nullptr) {
        ka->BevelButtonExample->click();
        waitForWindowsSteady("the windows laid out after the example");
    }
    return ka;
}

// Tells a fault for each of the main window and `other` not whole on area,
// and for the two overlapping where the area holds them side by side.
void layoutFaults(const std::string &when, const QRect &area, const QWidget *other)
{
    const QRect main = Window1::get()->frameGeometry();
    std::printf("%s: main %s, %s %s\n", when.c_str(), rectText(main).c_str(),
                qPrintable(other->objectName()), rectText(other->frameGeometry()).c_str());
    for (const QRect &frame : {main, other->frameGeometry()}) {
        if (!area.contains(frame)) {
            fault(when + ": " + rectText(frame) + " is not whole on " + rectText(area));
        }
    }
    if (main.intersects(other->frameGeometry())
        && area.width() >= main.width() + other->frameGeometry().width()) {
        fault(when + ": the windows overlap");
    }
}

// The child's run on two screens (the first the primary): opens on the
// primary; the main window of the pH titration dragged onto the second
// screen lies whole on it with the acid window; dragged back and a plot type
// chosen, it is as large as at start.
void moveBetweenScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        fault("one screen");
        finish();
        return;
    }
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect second = screens.at(1)->availableGeometry();
    std::printf("primary %s second %s\n", rectText(primary).c_str(), rectText(second).c_str());
    Window1 *main = Window1::get();
    if (main->frameGeometry().topLeft() != primary.topLeft()) {
        fault("opened at " + rectText(main->frameGeometry()) + ", not on the primary screen");
    }
    const WindowKa *ka = openTitration();
    if (ka == nullptr) {
        fault("no acid window");
        finish();
        return;
    }
    const QSize startSize = main->frameGeometry().size();

    main->move(second.x() + 40, second.y() + 30);
    waitForWindowsSteady("the windows laid out on the second screen");
    layoutFaults("on the second screen", second, ka);

    main->move(primary.x() + 40, primary.y() + 30);
    waitForWindowsSteady("the windows laid out back on the primary screen");
    ka = openTitration();
    if (ka == nullptr || main->frameGeometry().size() != startSize) {
        fault("back on the primary screen the main window is " + rectText(main->frameGeometry())
              + ", at start " + sizeText(startSize));
    }
    finish();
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
        fault("no acid window");
        finish();
        return;
    }
    QHighDpiScaling::setScreenFactor(screen, 1.5);
    // What the platform tells when the desktop's scale changes.
    emit screen->geometryChanged(screen->geometry());
    emit screen->availableGeometryChanged(screen->availableGeometry());
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
    waitForWindowsSteady("the windows laid out at 150 %");
    const QRect area = screen->availableGeometry();
    std::printf("screen %s\n", rectText(area).c_str());
    Window1 *main = Window1::get();
    layoutFaults("at 150 %", area, ka);
    if (main->devicePixelRatioF() != 1.5) {
        fault("the main window's scale is "
              + QString::number(main->devicePixelRatioF()).toStdString());
    }
    QMenuBar *bar = main->menuBar();
    if (bar->width() != main->width()) {
        fault("the menu bar is " + std::to_string(bar->width()) + " wide in a window "
              + std::to_string(main->width()) + " wide");
    }
    for (QAction *title : bar->actions()) {
        if (title->menu() == nullptr || !title->isVisible()) {
            continue;
        }
        const QRect drawn = bar->actionGeometry(title);
        QTest::mouseClick(bar, Qt::LeftButton, {}, drawn.center());
        waitFor([] { return QApplication::activePopupWidget() != nullptr; },
                "a menu open after a click on " + title->text().toStdString());
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const QString shown = open != nullptr ? open->title() : QStringLiteral("no menu");
        std::printf("clicked %s at %s: %s\n", qPrintable(title->text()), rectText(drawn).c_str(),
                    qPrintable(shown));
        if (open != title->menu()) {
            fault("a click on " + title->text().toStdString() + " opened " + shown.toStdString());
        }
        if (open != nullptr) {
            open->close();
            waitFor([] { return QApplication::activePopupWidget() == nullptr; }, "the menu closed");
        }
    }
    finish();
}

// The option windows of the pH titration, opened in this order from the
// Options menu.
const char *const optionItems[]
    = {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"};
const char *const optionWindows[]
    = {"WindowTitle", "WindowPreferences", "WindowDavies", "WindowBaseSaturation"};

// Tells a fault for each two of the option windows whose frames overlap by
// more than a border (2 pixels across) where `clear`, and for each that
// leaves `area`; one only where a window is not open.
void optionWindowFaults(const std::string &when, const QRect &area, bool clear = true)
{
    constexpr int border = 2;
    std::vector<const QWidget *> open;
    for (const char *name : optionWindows) {
        const QWidget *found = nullptr;
        for (const QWidget *w : floatingWindows()) {
            if (w->objectName() == QLatin1String(name)) {
                found = w;
            }
        }
        if (found == nullptr) {
            fault(when + ": " + name + " is not open");
            return;
        }
        std::printf("%s: %s %s\n", when.c_str(), name, rectText(found->frameGeometry()).c_str());
        open.push_back(found);
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (!area.contains(open[i]->frameGeometry())) {
            fault(when + ": " + open[i]->objectName().toStdString() + " leaves " + rectText(area));
        }
        for (std::size_t j = i + 1; clear && j < open.size(); ++j) {
            const QRect both = open[i]->frameGeometry() & open[j]->frameGeometry();
            if (both.width() > border && both.height() > border) {
                fault(when + ": " + open[i]->objectName().toStdString() + " and "
                      + open[j]->objectName().toStdString() + " overlap by "
                      + sizeText(both.size()));
            }
        }
    }
}

// Sets the scale of `screen` as the desktop tells of a change of scale.
void scaleScreen(QScreen *screen, double factor)
{
    QHighDpiScaling::setScreenFactor(screen, factor);
    emit screen->geometryChanged(screen->geometry());
    emit screen->availableGeometryChanged(screen->availableGeometry());
    emit screen->logicalDotsPerInchChanged(screen->logicalDotsPerInch());
}

// As a user does it, the intro window still standing: the pH titration with
// its example, then Title, Preferences, Davies f and Base Saturation from the
// Options menu, each with the others still open. False (a fault told)
// where the acid window did not open.
bool openOptionWindowsOverTitration()
{
    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    waitForWindowsSteady("the windows laid out after the pH titration was chosen");
    WindowKa *ka = WindowKa::ifOpen();
    if (ka == nullptr) {
        fault("no acid window");
        return false;
    }
    ka->BevelButtonExample->click();
    waitForWindowsSteady("the windows laid out after the example");
    for (const char *item : optionItems) {
        Window1::get()->runCommand(QString::fromLatin1(item));
        waitForWindowsSteady(std::string("the windows laid out after ") + item);
    }
    return true;
}

// The child's run on one screen: the pH titration with its example, then
// Title, Preferences, Davies f and Base Saturation from the Options menu,
// each with the others still open, the intro window standing. The four
// stand clear of each other on the screen.
void openOptionWindows()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %s\n", rectText(area).c_str());
    if (!openOptionWindowsOverTitration()) {
        finish();
        return;
    }
    // Placed again after a change of resolution and back:
    // MainWindowScreens.OptionWindowsPlacedAgainKeepClearOfEachOther; after
    // changes of scale: cycleScaleWithOptionWindows().
    optionWindowFaults("opened", area);
    finish();
}

// Takes the screen's scale 100 % -> 150 % -> 100 % -> 150 % -> 100 %; after
// each change, once the windows are laid out, `check` tells the faults it
// finds ("change 2 to 100 %", the factor).
void cycleScaleOf(QScreen *screen, const std::function<void(const std::string &, double)> &check)
{
    int step = 0;
    for (const double factor : {1.5, 1.0, 1.5, 1.0}) {
        scaleScreen(screen, factor);
        const std::string when = "change " + std::to_string(++step) + " to "
            + std::to_string(static_cast<int>(factor * 100)) + " %";
        waitForWindowsSteady("the windows laid out after " + when);
        check(when, factor);
    }
}

// The pH titration with its example applied; the acid window, or nullptr
// with the run finished as failed.
WindowKa *openAppliedTitration()
{
    WindowKa *ka = openTitration();
    if (ka == nullptr) {
        fault("no acid window");
        finish();
        return nullptr;
    }
    ka->PushButton4->click(); // Apply
    waitForWindowsSteady("the windows laid out after Apply");
    return ka;
}

// The child's run on one screen: the pH titration with its example applied;
// the desktop's scale then goes 100 % -> 150 % -> 100 % -> 150 % -> 100 %. After
// each change the main window and the acid window lie whole on the screen's
// available area, and back at 100 % the main window has the size it had.
void cycleScale()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    WindowKa *ka = openAppliedTitration();
    if (ka == nullptr) {
        return;
    }
    Window1 *main = Window1::get();
    const QSize startSize = main->frameGeometry().size();
    cycleScaleOf(screen, [&](const std::string &when, double factor) {
        layoutFaults(when, screen->availableGeometry(), ka);
        if (factor == 1.0 && main->frameGeometry().size() != startSize) {
            fault(when + ": the main window is " + rectText(main->frameGeometry()) + ", at start "
                  + sizeText(startSize));
        }
    });
    finish();
}

// The child's run on one screen: the pH titration with its example, the
// intro window standing, then Title, Preferences, Davies f and Base
// Saturation opened from the Options menu; the desktop's scale then goes
// 100 % -> 150 % -> 100 % -> 150 % -> 100 %. After each change every option
// window has the size it opened with (pixels of the screen's scale: its form
// size, the Title window's height for the plot and the width it had) and lies
// whole on the screen's available area; back at 100 % the four stand clear of
// each other. (The 911 x 512 pixels left at 150 % do not hold them clear of
// each other beside the main and acid windows, as a 911 x 512 screen does not.)
void cycleScaleWithOptionWindows()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!openOptionWindowsOverTitration()) {
        finish();
        return;
    }
    optionWindowFaults("opened", screen->availableGeometry());
    std::vector<std::pair<const QWidget *, QSize>> opened;
    for (const QWidget *w : floatingWindows()) {
        for (const char *name : optionWindows) {
            if (w->objectName() == QLatin1String(name)) {
                opened.emplace_back(w, w->size());
            }
        }
    }
    cycleScaleOf(screen, [&](const std::string &when, double factor) {
        optionWindowFaults(when, screen->availableGeometry(), factor == 1.0);
        for (const auto &[w, size] : opened) {
            if (w->size() != size) {
                fault(when + ": " + w->objectName().toStdString() + " is " + sizeText(w->size())
                      + ", opened " + sizeText(size));
            }
        }
    });
    finish();
}

// Tells a fault where the main window's frame does not have its fitted
// place and size on `area` beside the acid window `ka`: whole on the area at
// its top left, as tall as it (its opening 768 pixels and bars do not fit
// the screens here), and as wide as the area, or up to the acid window
// where the two stand side by side.
void fittedFaults(const std::string &when, const QRect &area, const QWidget *ka)
{
    const QRect main = Window1::get()->frameGeometry();
    const bool beside = main.right() + 1 == ka->frameGeometry().left();
    std::printf("%s: main %s, acid window %s\n", when.c_str(), rectText(main).c_str(),
                rectText(ka->frameGeometry()).c_str());
    if (!area.contains(main) || main.topLeft() != area.topLeft() || main.height() != area.height()
        || (!beside && main.width() != area.width())) {
        fault(when + ": the main window is " + rectText(main) + " on " + rectText(area));
    }
}

// The child's run on one 1366 x 768 screen with the applied pH titration:
// the scale goes to 200 % and back, and at 200 % the window system tells of
// the main window as it stood at 100 %, its device pixels of then read at
// 200 % (half its size), once right after the change, before the windows
// are laid out, and once after. Neither is the user's size: the main window
// is fitted at 200 % (already when the first event after the change is
// handled) and has its size of before back at 100 %. Then a size
// the user gives at 200 % (400 x 300) is kept at 100 %.
void staleSizeAfterScaleChange()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    WindowKa *ka = openAppliedTitration();
    if (ka == nullptr) {
        return;
    }
    Window1 *main = Window1::get();
    const QSize startSize = main->frameGeometry().size();
    for (const bool beforeLayout : {true, false}) {
        const std::string told = beforeLayout ? "told before the layout" : "told after the layout";
        // At 100 % a desktop pixel is a device pixel.
        const QRect device = main->geometry();
        scaleScreen(screen, 2.0);
        // The main window's size when the first event after the change is
        // handled: fitted at the new scale already, so that whatever the
        // window system still tells of the old scale comes before the fit's
        // own request, not after it (unfitted there, a real window system
        // left it 1986 x 1511 at 200 % and 498 x 396 back at 100 %).
        QRect firstTurn;
        QTimer::singleShot(0, main, [&] { firstTurn = main->geometry(); });
        if (beforeLayout) {
            QWindowSystemInterface::handleGeometryChange<
                QWindowSystemInterface::SynchronousDelivery>(main->windowHandle(), device);
        }
        waitForWindowsSteady("the windows laid out at 200 %, " + told);
        if (firstTurn.width() > screen->availableGeometry().width()
            || firstTurn.height() > screen->availableGeometry().height()) {
            fault("at 200 %, " + told + ": the main window is " + rectText(firstTurn) + " on "
                  + rectText(screen->availableGeometry())
                  + " at the first event after the change, not fitted at once");
        }
        if (!beforeLayout) {
            QWindowSystemInterface::handleGeometryChange<
                QWindowSystemInterface::SynchronousDelivery>(main->windowHandle(), device);
            waitForWindowsSteady("the old size told at 200 %");
        } else {
            fittedFaults("at 200 %, " + told, screen->availableGeometry(), ka);
        }
        scaleScreen(screen, 1.0);
        waitForWindowsSteady("the windows laid out back at 100 %, " + told);
        fittedFaults("back at 100 %, " + told, screen->availableGeometry(), ka);
        if (main->frameGeometry().size() != startSize) {
            fault("back at 100 %, " + told + ": the main window is "
                  + rectText(main->frameGeometry()) + ", at start " + sizeText(startSize));
        }
    }
    // The user's own size, given at 200 %: 800 x 600 device pixels.
    scaleScreen(screen, 2.0);
    waitForWindowsSteady("the windows laid out at 200 %");
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        main->windowHandle(), QRect(0, 0, 800, 600));
    waitForWindowsSteady("the user's size taken at 200 %");
    scaleScreen(screen, 1.0);
    waitForWindowsSteady("the windows laid out back at 100 % with the user's size");
    std::printf("the user's size back at 100 %%: %dx%d\n", main->width(), main->height());
    if (main->size() != QSize(400, 300)) {
        fault("back at 100 %, the main window is " + sizeText(main->size())
              + ", the user gave it 400x300");
    }
    // A size the user gives at 100 % with no floating window open, which the
    // layout never asked for (700 x 500), told of again at 200 % in its
    // device pixels of 100 % (350 x 250 there): the size the window had
    // before the change is not the user's either, and comes back at 100 %.
    closeFloatingWindows();
    waitForWindowsSteady("the acid window closed");
    const QRect given(main->geometry().topLeft(), QSize(700, 500));
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        main->windowHandle(), given);
    waitForWindowsSteady("the user's size taken at 100 %");
    scaleScreen(screen, 2.0);
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        main->windowHandle(), given);
    waitForWindowsSteady("the user's size of 100 % told at 200 %");
    scaleScreen(screen, 1.0);
    waitForWindowsSteady("the windows laid out back at 100 % after the user's size was told");
    std::printf("the user's size told at 200 %%, back at 100 %%: %dx%d\n", main->width(),
                main->height());
    if (main->size() != given.size()) {
        fault("the user's size told at 200 %, back at 100 % the main window is "
              + sizeText(main->size()) + ", the user gave it 700x500");
    }
    finish();
}

int runStaleSize(int, char **argv)
{
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [] { staleSizeAfterScaleChange(); });
}

int runOptionWindowsScaleCycle(int, char **argv)
{
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [] { cycleScaleWithOptionWindows(); });
}

int runOptionWindows(int, char **argv)
{
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [] { openOptionWindows(); });
}

int runScaleCycle(int, char **argv)
{
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [] { cycleScale(); });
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
[[maybe_unused]] const bool optionsRunAdded = addChildRun(optionsKind, runOptionWindows);
[[maybe_unused]] const bool cycleRunAdded = addChildRun(cycleKind, runScaleCycle);
[[maybe_unused]] const bool optionsCycleRunAdded
    = addChildRun(optionsCycleKind, runOptionWindowsScaleCycle);
[[maybe_unused]] const bool staleRunAdded = addChildRun(staleKind, runStaleSize);

// Runs the child run `kind` on Qt's offscreen platform with `screens`: it
// ends by itself within `timeoutMs`, reports no fault and says `said`.
void expectChildRunPasses(const char *kind, const std::vector<QRect> &screens, int timeoutMs,
                          const std::string &said)
{
    const ChildOutcome child = runOnOffscreenScreens(kind, screens, QString(), timeoutMs);
    ASSERT_TRUE(child.ended) << "the child did not end";
    ASSERT_TRUE(child.normalExit) << child.err;
    EXPECT_EQ(child.code, 0) << child.out << child.err;
    EXPECT_NE(child.out.find(said), std::string::npos) << child.out;
}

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
        expectChildRunPasses(movesKind, {layout.primary, layout.second}, 120000,
                             "primary " + rectText(layout.primary));
    }
}

TEST(MainWindowScreensOffscreen, TheMainWindowFollowsAScaleChangeAndItsMenusAnswerWhereDrawn)
{
    expectChildRunPasses(scaleKind, {QRect(0, 0, 1366, 768)}, 120000, "screen 0,0 911x512");
}

// Title, Preferences, Davies f and Base Saturation opened over the pH
// titration on a laptop's 1366 x 768 and on a 1280 x 1024 monitor, the intro
// window standing: the four stand clear of each other (no more than a border
// across): where no place is free, a new one covers the intro window
// before another option window (once at 1366 x 768 Davies f opened over
// Preferences by 21 x 41).
TEST(MainWindowScreensOffscreen, OptionWindowsOpenClearOfEachOtherBesideTheIntro)
{
    for (const QRect &screen : {QRect(0, 0, 1366, 768), QRect(0, 0, 1280, 1024)}) {
        SCOPED_TRACE(rectText(screen));
        expectChildRunPasses(optionsKind, {screen}, 240000, "screen " + rectText(screen));
    }
}

// 1366 x 768 at 100 %, the scale changed to 150 % and back twice while the
// applied pH titration stands: the main window lies whole on the screen
// after every change, and takes its size back at 100 % (once it came back
// 996 x 770, measured with the decoration of 150 %, and left the screen; at
// 150 % it made room for the acid window at two thirds of that window's
// size, and the acid window left the screen).
TEST(MainWindowScreensOffscreen, TheMainWindowStaysWholeOnItsScreenThroughScaleCycles)
{
    expectChildRunPasses(cycleKind, {QRect(0, 0, 1366, 768)}, 240000, "change 4 to 100 %");
}

// 1366 x 768 with Title, Preferences, Davies f and Base Saturation standing
// over the pH titration, the intro window too, the scale changed to 150 % and
// back twice: each option window keeps its own size and lies whole on the
// screen (once Qt handed them their size in pixels of the other scale,
// Preferences 417 x 589 back at 100 % and the Title window 754 x 154, and
// placed again at that size they overlapped and left the screen), and back
// at 100 % they are placed again clear of each other.
TEST(MainWindowScreensOffscreen, OptionWindowsKeepTheirSizeAndPlacesThroughScaleCycles)
{
    expectChildRunPasses(optionsCycleKind, {QRect(0, 0, 1366, 768)}, 240000, "change 4 to 100 %");
}

// 1366 x 768 with the applied pH titration, the scale changed to 200 % and
// back: a size the window system tells of at 200 % that is the main
// window's at 100 % in device pixels, before the windows are laid out or
// after, is not taken as the user's (once the main window took it, and was
// 498 x 396 back at 100 %); a size the user gives at 200 % is kept, and
// told of again at 200 % as it stood at 100 % is not taken either.
TEST(MainWindowScreensOffscreen, TheOldScalesSizeToldAfterAChangeIsNotTheUsers)
{
    expectChildRunPasses(staleKind, {QRect(0, 0, 1366, 768)}, 240000, "the user's size back");
}
