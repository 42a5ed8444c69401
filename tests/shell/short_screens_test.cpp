// Every window usable on a short or scaled screen: on a screen too short for
// a window's form, the form scrolls inside the screen's available height and
// the row of buttons at its bottom stays whole on the screen; every button
// can be reached with the pointer (scrolled into view where its form
// scrolls). Where a form fits, the window is laid out exactly as designed. A
// window moved onto a screen of another height fits itself to it.

#include "app/startup.h"
#include "options/window_message.h"
#include "robustness/routes.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_intro.h"
#include "shell/window_places.h"
#include "support/child_process.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/rect_text.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Screens as the layout sees them (available areas, desktop pixels): the
// three short ones, each also as a second monitor beside a 1920 × 1080
// primary, and the four usual ones.
struct ScreenCase
{
    const char *what;
    QRect area;
    bool second; // right of or left of a 1920 × 1080 primary at the origin
};
const ScreenCase screenCases[] = {
    {"1024 x 600", {0, 0, 1024, 600}, false},
    {"1366 x 768 at 125 %", {0, 0, 1093, 614}, false},
    {"1366 x 768 at 150 %", {0, 0, 911, 512}, false},
    {"1024 x 600 right of the primary", {1920, 0, 1024, 600}, true},
    {"1366 x 768 at 125 % left of the primary", {-1093, 0, 1093, 614}, true},
    {"1366 x 768 at 150 % right of the primary", {1920, 0, 911, 512}, true},
    {"1366 x 768", {0, 0, 1366, 768}, false},
    {"1920 x 1080", {0, 0, 1920, 1080}, false},
    {"1920 x 1080 at 150 %", {0, 0, 1280, 720}, false},
    {"1280 x 1024", {0, 0, 1280, 1024}, false},
};

// The buttons of a window's form (push, bevel, radio and check buttons) that
// are shown on it.
std::vector<QAbstractButton *> formButtons(QWidget *window)
{
    std::vector<QAbstractButton *> out;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        const QWidget *parent = b->parentWidget();
        const bool onForm = parent == window || parent->objectName() == "FormPage"
            || parent->objectName() == "StripPage";
        if (onForm && b->isVisibleTo(window)) {
            out.push_back(b);
        }
    }
    return out;
}

// Why a user cannot click `button` with the pointer on the screen of
// available area `area`; empty when they can. Where its form scrolls, it is
// scrolled into view first; then it must show whole (nothing that holds it
// cuts it off) and lie on the area.
std::string unreachable(QAbstractButton *button, const QRect &area)
{
    for (QWidget *p = button->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (auto *view = qobject_cast<QScrollArea *>(p)) {
            view->ensureWidgetVisible(button, 0, 0);
            break;
        }
    }
    // A button of the strip below a form that scrolls across: the user
    // drags the form's bar across until it shows (the strip follows).
    if (button->parentWidget()->objectName() == QLatin1String("StripPage")) {
        if (auto *view = button->window()->findChild<QScrollArea *>(QStringLiteral("FormView"))) {
            QScrollBar *across = view->horizontalScrollBar();
            const int shown = button->parentWidget()->parentWidget()->width();
            across->setValue(std::max(0, button->x() + button->width() - shown));
        }
    }
    const QRect whole(button->mapToGlobal(QPoint(0, 0)), button->size());
    QRect shown = whole;
    for (QWidget *p = button->parentWidget(); p != nullptr; p = p->parentWidget()) {
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow()) {
            break;
        }
    }
    std::string why;
    if (shown != whole) {
        why += " cut to " + rectText(shown) + " of " + rectText(whole);
    }
    if (!area.contains(whole)) {
        why += " off the screen at " + rectText(whole);
    }
    return why.empty() ? why : button->objectName().toStdString() + why;
}

// The faults of every floating window open on the screen of available area
// `area`: a frame off the area, a button that cannot be reached, a form that
// scrolls though it fits or does not though it is too tall, and a form that
// fits but is not laid out as designed.
std::vector<std::string> faultsOn(const QRect &area)
{
    std::vector<std::string> faults;
    for (QWidget *w : floatingWindows()) {
        const std::string name = w->objectName().toStdString();
        const QRect frame = w->frameGeometry();
        if (!area.contains(frame)) {
            faults.push_back(name + " frame " + rectText(frame) + " off " + rectText(area));
        }
        for (QAbstractButton *b : formButtons(w)) {
            const std::string why = unreachable(b, area);
            if (!why.empty()) {
                faults.push_back(name + " " + why);
            }
        }
        // A form that fits the screen is laid out as designed: the window is
        // its form's size and holds its controls itself.
        const auto *form = qobject_cast<const FormWindow *>(w);
        if (form != nullptr) {
            const int decoration = frame.height() - w->height();
            const bool fits
                = form->formSize().height() + decoration <= area.height() - form->roomAbove(area)
                && form->formSize().width() + frame.width() - w->width() <= area.width();
            if (fits != (form->formView() == nullptr)) {
                faults.push_back(name
                                 + (fits ? " scrolls though its form fits"
                                         : " is larger than the screen and does not scroll"));
            }
            if (fits && w->size() != form->formSize()) {
                faults.push_back(name + " fits but is not its form's size");
            }
        }
    }
    return faults;
}

class ShortScreens : public RouteTest
{
protected:
    void TearDown() override
    {
        fake.screens.clear();
        RouteTest::TearDown();
    }

    // The desktop of a screen case, with the main window on its screen,
    // fitted to it as on opening.
    void useScreen(const ScreenCase &s)
    {
        const QRect primary(0, 0, 1920, 1080);
        fake.screens = {{s.area, s.area}};
        if (s.second) {
            fake.screens.insert(fake.screens.begin(), {primary, primary});
        }
    }
    void mainOnScreen(const ScreenCase &s)
    {
        Window1 *main = Window1::get();
        main->move(s.area.topLeft() + QPoint(20, 10));
        main->fitToScreen();
        processEvents();
    }
    // Opens every route on screen s and hands each window whose form scrolls
    // there to `check`; how many such windows there were.
    int forEachScrollingForm(const ScreenCase &s, const std::function<void(FormWindow *)> &check)
    {
        int scrolling = 0;
        for (const Route &r : routes) {
            SCOPED_TRACE(std::string(r.item) + " " + (r.button != nullptr ? r.button : "")
                         + (r.then != nullptr ? r.then : ""));
            openOn(s, r);
            for (QWidget *top : floatingWindows()) {
                auto *w = qobject_cast<FormWindow *>(top);
                if (w != nullptr && w->formView() != nullptr) {
                    ++scrolling;
                    check(w);
                }
            }
        }
        return scrolling;
    }
    // A fresh session on the screen, the route's windows open with their Help.
    void openOn(const ScreenCase &s, const Route &r)
    {
        prepareSession(fake);
        mainOnScreen(s);
        chooseItem(r.item);
        QWidget *window = nullptr;
        if (QAbstractButton *example = firstExampleButton(window)) {
            example->click();
            processEvents();
        }
        if (r.button != nullptr) {
            if (QAbstractButton *b = buttonCaptioned(r.button)) {
                b->click();
                processEvents();
            }
        }
        if (r.then != nullptr) {
            Window1::get()->runCommand(QString::fromLatin1(r.then));
            processEvents();
        }
        if (QAbstractButton *help = buttonCaptioned("help")) {
            help->click();
            processEvents();
        }
    }
};

// One screen a part, so that ctest runs the screens side by side, each well
// inside its timeout under the sanitizers on a busy machine.
class ShortScreensPart : public ShortScreens, public ::testing::WithParamInterface<int>
{ };

std::string partName(const ::testing::TestParamInfo<int> &part, int parts)
{
    return "Part" + std::to_string(part.param + 1) + "of" + std::to_string(parts);
}

} // namespace

TEST_P(ShortScreensPart, EveryButtonOfEveryWindowCanBeReached)
{
    const ScreenCase &s = screenCases[GetParam()];
    SCOPED_TRACE(s.what);
    useScreen(s);
    for (const Route &r : routes) {
        SCOPED_TRACE(std::string(r.item) + " " + (r.button != nullptr ? r.button : "")
                     + (r.then != nullptr ? r.then : ""));
        openOn(s, r);
        for (const std::string &fault : faultsOn(s.area)) {
            ADD_FAILURE() << fault;
        }
    }
    // About, and Colours over the preferences.
    prepareSession(fake);
    mainOnScreen(s);
    Window1::get()->runCommand(QStringLiteral("Aboutthisprogram"));
    Window1::get()->runCommand(QStringLiteral("OptionPreferences"));
    processEvents();
    if (QAbstractButton *colours = buttonCaptioned("Choose Color Palette")) {
        colours->click();
        processEvents();
    }
    ASSERT_NE(WindowIntro::ifOpen(), nullptr);
    for (const std::string &fault : faultsOn(s.area)) {
        ADD_FAILURE() << fault;
    }
    closeFloatingWindows();
}

INSTANTIATE_TEST_SUITE_P(Screens, ShortScreensPart,
                         ::testing::Range(0, static_cast<int>(std::size(screenCases))),
                         [](const ::testing::TestParamInfo<int> &part) {
                             return partName(part, static_cast<int>(std::size(screenCases)));
                         });

// The voltammetry window's bottom row at 1366 x 768 at 150 %: the examples,
// clear, help and keep stay in the strip at the window's bottom, and a
// click on one of them works there; the results list scrolls above them.
TEST_F(ShortScreens, TheBottomRowStaysInTheWindowWhileTheFormScrolls)
{
    useScreen(screenCases[2]);
    mainOnScreen(screenCases[2]);
    chooseItem("CyclicVoltammetry");
    auto *w = qobject_cast<FormWindow *>(InputWindow::openWindow(QStringLiteral("WindowCyclic")));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->formView(), nullptr);
    const QRect area = screenCases[2].area;
    EXPECT_TRUE(area.contains(w->frameGeometry())) << rectText(w->frameGeometry());
    // Too wide to stand beside a readable main window, it takes the height
    // below the main window's title and menu bars.
    const int bars = surroundingsOf(Window1::place()).mainBars.bottom();
    EXPECT_EQ(w->frameGeometry().top(), bars);
    EXPECT_EQ(w->frameGeometry().height(), area.bottom() + 1 - bars);
    QScrollBar *bar = w->formView()->verticalScrollBar();
    for (const int value : {bar->minimum(), bar->maximum()}) {
        bar->setValue(value);
        for (const char *name : {"BevelButtonExample1", "BevelButtonExample4", "BevelButtonClear",
                                 "BevelButtonHelp", "BevelButtonKeep"}) {
            auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(at)) << name << " at " << rectText(at);
            EXPECT_GE(at.top(), w->formView()->geometry().bottom()) << name;
        }
    }
    // The examples fill the form in the strip as they do anywhere.
    w->findChild<QAbstractButton *>(QStringLiteral("BevelButtonExample2"))->click();
    processEvents();
    EXPECT_FALSE(Module1.name(3).isEmpty());
    savePicture(w->grab().toImage(), QStringLiteral("short_screens/cyclic_911x512"));
}

namespace {

// Screens too short for the taller forms, as the layout sees them: what
// panels leave of 800 x 600 (where a window manager's title bar leaves the
// master ion window about 575 pixels; the offscreen platform draws none),
// and 1366 x 768 at 150 %.
const ScreenCase scrollingScreens[] = {
    {"800 x 600 below a 25-pixel panel", {0, 25, 800, 575}, false},
    {"800 x 600 below a 50-pixel panel", {0, 50, 800, 550}, false},
    {"1366 x 768 at 150 %", {0, 0, 911, 512}, false},
};

// Where each push button of window w, whose form scrolls, does not show
// whole as the window opens (the form scrolled to its top): whole in the
// strip at the window's bottom, or whole inside the scroll view above it.
std::vector<std::string> cutPushButtons(FormWindow *w)
{
    std::vector<std::string> cut;
    QScrollArea *view = w->formView();
    const QWidget *strip = w->findChild<QWidget *>(QStringLiteral("StripView"));
    if (view == nullptr || strip == nullptr) {
        return cut;
    }
    view->verticalScrollBar()->setValue(0);
    const QRect viewport(view->viewport()->mapTo(w, QPoint(0, 0)), view->viewport()->size());
    for (QAbstractButton *b : formButtons(w)) {
        if (qobject_cast<QPushButton *>(b) == nullptr) {
            continue;
        }
        const QRect at(b->mapTo(w, QPoint(0, 0)), b->size());
        const bool inStrip = strip->isAncestorOf(b);
        if (!(inStrip ? strip->geometry() : viewport).contains(at)) {
            cut.push_back(w->objectName().toStdString() + " " + b->objectName().toStdString()
                          + " at " + rectText(at) + ", the view " + rectText(viewport)
                          + ", the strip " + rectText(strip->geometry()));
        }
    }
    return cut;
}

// On a screen too short for a window's form, every push button of the
// window shows whole as it opens: in the strip at its bottom or inside the
// scroll view above it, never cut by the view's edge (the master ion
// window's Close stood half under it at 800 x 600, above Apply in the strip).
// One screen a part, run side by side.
class ScrollingScreensPart : public ShortScreens, public ::testing::WithParamInterface<int>
{ };

} // namespace

TEST_P(ScrollingScreensPart, EveryPushButtonOfAScrollingFormShowsWholeAsItOpens)
{
    const ScreenCase &s = scrollingScreens[GetParam()];
    SCOPED_TRACE(s.what);
    useScreen(s);
    const int scrolling = forEachScrollingForm(s, [](FormWindow *w) {
        for (const std::string &fault : cutPushButtons(w)) {
            ADD_FAILURE() << fault;
        }
    });
    EXPECT_GT(scrolling, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScrollingScreensPart,
                         ::testing::Range(0, static_cast<int>(std::size(scrollingScreens))),
                         [](const ::testing::TestParamInfo<int> &part) {
                             return partName(part, static_cast<int>(std::size(scrollingScreens)));
                         });

// The master ion window at 1366 x 768 at 150 %, its form scrolling: naming a
// constant species widens it as it widens on any screen, the form still
// scrolling and the window on the screen; a field reached by the keyboard
// scrolls into view.
TEST_F(ShortScreens, AScrollingFormWidensAndFollowsTheKeyboard)
{
    useScreen(screenCases[2]);
    mainOnScreen(screenCases[2]);
    chooseItem("SolveSpecies");
    auto *w = qobject_cast<FormWindow *>(InputWindow::openWindow(QStringLiteral("WindowK")));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->formView(), nullptr);
    const QRect area = screenCases[2].area;
    const int bar = w->width() - w->formSize().width();
    EXPECT_EQ(w->formSize(), QSize(370, 590));
    EXPECT_GT(bar, 0);

    auto *name = w->findChild<QLineEdit *>(QStringLiteral("EditField6"));
    ASSERT_NE(name, nullptr);
    type(name, QStringLiteral("CO2(g)"));
    processEvents();
    EXPECT_EQ(w->formSize(), QSize(490, 590));
    EXPECT_EQ(w->width(), 490 + bar);
    ASSERT_NE(w->formView(), nullptr);
    EXPECT_EQ(w->formView()->widget()->width(), 490);
    EXPECT_TRUE(area.contains(w->frameGeometry())) << rectText(w->frameGeometry());
    for (QAbstractButton *b : formButtons(w)) {
        const std::string why = unreachable(b, area);
        EXPECT_TRUE(why.empty()) << why;
    }

    // From the chosen pX in the strip, the first field of the form, scrolled
    // out of view, takes the focus.
    QScrollBar *scroll = w->formView()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    ASSERT_TRUE(waitFor([w] { return w->isActiveWindow(); }, "the window active"));
    auto *chosen = w->findChild<QLineEdit *>(QStringLiteral("EditField10"));
    auto *first = w->findChild<QLineEdit *>(QStringLiteral("EditField5"));
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(first, nullptr);
    chosen->setFocus(Qt::TabFocusReason);
    processEvents();
    first->setFocus(Qt::TabFocusReason);
    processEvents();
    const QRect at(first->mapTo(w->formView()->viewport(), QPoint(0, 0)), first->size());
    EXPECT_TRUE(w->formView()->viewport()->rect().contains(at)) << rectText(at);
}

// What a scrolling window draws on its form is drawn again whenever the
// window is: a repaint of the window (the master ion renamed, a box ticked)
// reaches the page above the bottom row and the page of the row, so neither
// keeps what it drew before (on a real display the master ion window showed
// "x []" where it draws "x [Cl-]").
TEST_F(ShortScreens, ARepaintOfAScrollingWindowRedrawsItsForm)
{
    struct PaintCount : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    const ScreenCase &s = screenCases[2];
    useScreen(s);
    const int scrolling = forEachScrollingForm(s, [](FormWindow *w) {
        for (const char *name : {"FormPage", "StripPage"}) {
            QWidget *page = w->findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_NE(page, nullptr) << name;
            processEvents();
            PaintCount count;
            page->installEventFilter(&count);
            w->update();
            processEvents();
            page->removeEventFilter(&count);
            EXPECT_GT(count.paints, 0) << w->objectName().toStdString() << " " << name;
        }
    });
    EXPECT_GT(scrolling, 0);
}

// Help, an input window and a table dragged from a 1920 x 1080 monitor onto a
// 911 x 512 one (1366 x 768 at 150 %): each fits itself to the short screen
// and lies on it, its Close button and bottom row with it; dragged back, it
// is laid out as designed again.
TEST_F(ShortScreens, AWindowMovedOntoAShorterScreenFitsItselfToIt)
{
    const QRect primary(0, 0, 1920, 1080);
    const QRect shortArea(1920, 0, 911, 512);
    fake.screens = {{primary, primary}, {shortArea, shortArea}};
    const ScreenCase onPrimary {"primary", primary, false};
    mainOnScreen(onPrimary);
    chooseItem("SolveAlpha");
    for (const char *button : {"example", "Show table", "help"}) {
        QAbstractButton *b = buttonCaptioned(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
        processEvents();
    }
    for (const char *name : {"WindowMessage", "WindowKa", "WindowAlpha"}) {
        SCOPED_TRACE(name);
        QWidget *w = nullptr;
        for (QWidget *top : floatingWindows()) {
            if (top->objectName() == QLatin1String(name)) {
                w = top;
            }
        }
        ASSERT_NE(w, nullptr);
        const QSize before = w->size();
        // The user drags it by its title bar, its top 300 pixels down.
        w->move(shortArea.x() + 100, 300);
        processEvents();
        EXPECT_TRUE(shortArea.contains(w->frameGeometry())) << rectText(w->frameGeometry());
        for (QAbstractButton *b : formButtons(w)) {
            const std::string why = unreachable(b, shortArea);
            EXPECT_TRUE(why.empty()) << why;
        }
        if (auto *help = qobject_cast<WindowMessage *>(w)) {
            EXPECT_TRUE(help->PageScroll->verticalScrollBar()->isVisible());
            EXPECT_EQ(help->PushButton1->pos(), WindowMessage::closeButtonPos(help->size()));
        }
        // Back on the tall monitor.
        w->move(200, 100);
        processEvents();
        EXPECT_EQ(w->size(), before);
        if (auto *form = qobject_cast<FormWindow *>(w)) {
            EXPECT_EQ(form->formView(), nullptr);
        }
        if (auto *help = qobject_cast<WindowMessage *>(w)) {
            EXPECT_FALSE(help->PageScroll->verticalScrollBar()->isVisible());
        }
    }
}

// The monitor itself changes, the windows staying where they are: a 1366 x
// 768 monitor set from 100 % to 150 % leaves 911 x 512 logical pixels. Help
// and the voltammetry window fit themselves to it and stand on it.
TEST_F(ShortScreens, WindowsFollowTheirMonitorWhenItsScaleChanges)
{
    const QRect before(0, 0, 1366, 768);
    const QRect after(0, 0, 911, 512);
    fake.screens = {{before, before}};
    mainOnScreen({"1366 x 768", before, false});
    chooseItem("CyclicVoltammetry");
    buttonCaptioned("help")->click();
    processEvents();
    auto *cyclic
        = qobject_cast<FormWindow *>(InputWindow::openWindow(QStringLiteral("WindowCyclic")));
    ASSERT_NE(cyclic, nullptr);
    ASSERT_NE(WindowMessage::ifOpen(), nullptr);
    EXPECT_EQ(cyclic->formView(), nullptr);

    fake.screens = {{after, after}};
    emit QGuiApplication::primaryScreen()->availableGeometryChanged(after);
    processEvents();
    EXPECT_NE(cyclic->formView(), nullptr);
    for (QWidget *w :
         {static_cast<QWidget *>(cyclic), static_cast<QWidget *>(WindowMessage::ifOpen())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(after.contains(w->frameGeometry())) << rectText(w->frameGeometry());
        for (QAbstractButton *b : formButtons(w)) {
            const std::string why = unreachable(b, after);
            EXPECT_TRUE(why.empty()) << why;
        }
    }
}

namespace {

const char *shortScreensKind = "short-screens";

// Runs events until the windows stand laid out after `what` was done.
void laidOutAfter(const std::string &what)
{
    waitForWindowsSteady("the windows laid out after " + what);
}

// The child's run on one screen: every route's windows with their Help, then
// About and Colours; tells each fault found. 0 when there is none.
void openEveryWindow()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %s\n", rectText(area).c_str());
    const auto report = [](const char *what) {
        // At a fractional scale the windows keep to the part of the area
        // whose device pixels every frame within it stays inside.
        for (const std::string &found :
             faultsOn(wholeInDevicePixels(QGuiApplication::primaryScreen()->availableGeometry()))) {
            fault(std::string(what) + ": " + found);
        }
    };
    const auto press = [](const char *caption) {
        for (QWidget *top : floatingWindows()) {
            for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
                if (b->isVisible() && b->isEnabled()
                    && (b->text() == QLatin1String(caption)
                        || b->objectName() == QLatin1String(caption))) {
                    b->click();
                    laidOutAfter(std::string("a click on ") + caption);
                    return;
                }
            }
        }
    };
    Window1 *main = Window1::get();
    for (const Route &r : routes) {
        closeFloatingWindows();
        main->runCommand(QString::fromLatin1(r.item));
        laidOutAfter(r.item);
        QWidget *window = nullptr;
        if (QAbstractButton *example = firstExampleButton(window)) {
            example->click();
            laidOutAfter(std::string("the example of ") + r.item);
        }
        if (r.button != nullptr) {
            press(r.button);
        }
        if (r.then != nullptr) {
            main->runCommand(QString::fromLatin1(r.then));
            laidOutAfter(r.then);
        }
        press("help");
        report(r.item);
    }
    closeFloatingWindows();
    main->runCommand(QStringLiteral("Aboutthisprogram"));
    main->runCommand(QStringLiteral("OptionPreferences"));
    laidOutAfter("About and Preferences");
    press("Choose Color Palette");
    report("About and Colours");
    std::fflush(stdout);
    QCoreApplication::exit(childRunCode());
}

int runOnTheScreen(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { openEveryWindow(); });
}

[[maybe_unused]] const bool shortScreensRunAdded = addChildRun(shortScreensKind, runOnTheScreen);

} // namespace

// The same on Qt's own offscreen platform, one screen from a layout file, two
// of them scaled as the desktop scales a 1366 x 768 monitor; a part for each
// screen, run side by side.
class ShortScreensOffscreen : public ::testing::TestWithParam<int>
{ };

TEST_P(ShortScreensOffscreen, EveryButtonOfEveryWindowCanBeReached)
{
    const ShortOffscreenScreen &screen = shortOffscreenScreens[GetParam()];
    SCOPED_TRACE(screen.what);
    const ChildOutcome child = runOnOffscreenScreens(shortScreensKind, {screen.screen},
                                                     QString::fromLatin1(screen.scale), 300000);
    ASSERT_TRUE(child.ended) << "the child did not end";
    ASSERT_TRUE(child.normalExit) << child.err;
    EXPECT_EQ(child.code, 0) << child.out << child.err;
    EXPECT_NE(child.out.find(std::string("screen ") + screen.expected), std::string::npos)
        << child.out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ShortScreensOffscreen,
                         ::testing::Range(0, static_cast<int>(std::size(shortOffscreenScreens))),
                         [](const ::testing::TestParamInfo<int> &part) {
                             return partName(part,
                                             static_cast<int>(std::size(shortOffscreenScreens)));
                         });
