// A change of the monitors while windows stand on them: only the windows it
// displaces move (a monitor that went, a frame no longer whole on its
// screen), each placed among the others, never just pushed onto the nearest
// screen where it may lie under them; a window on a monitor that did not
// change stays where it stands.

#include "acidbase/window_ka.h"
#include "options/window_davies.h"
#include "options/window_message.h"
#include "options/window_preferences.h"
#include "shell/floating_frames.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "support/desk_test.h"
#include "support/placement_checks.h"
#include "support/rect_text.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class MonitorsChange : public DeskTest
{
protected:
    // The desktop's monitors become `screens` (all of each available), as
    // the platform tells of it: a change of a screen's geometry.
    void monitorsBecome(const std::vector<QRect> &screens)
    {
        setMonitors(screens);
        QScreen *screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        waitForWindowsSteady("the windows laid out for the monitors as they are now");
    }

    // As titrationOnTheFirst, with the titration's help, Title, Preferences,
    // Davies f and Base Saturation on the laptop's screen.
    void openSevenWindowsOnTheLeft(const std::vector<QRect> &screens);
};

// The frame of w as the arrangement counts it.
QRect frameNow(const QWidget *w)
{
    return {frameOf(w).topLeft(), frameSizeOf(w)};
}

// The frames of the main window and the open floating windows, by name.
std::map<std::string, QRect> framesNow()
{
    std::map<std::string, QRect> frames {
        {Window1::get()->objectName().toStdString(), frameNow(Window1::get())}};
    for (const QWidget *w : floatingWindows()) {
        frames[w->objectName().toStdString()] = frameNow(w);
    }
    return frames;
}

// Checks that every window of `before` stands where it stood, but those named
// in `moved`.
void expectStayed(const std::map<std::string, QRect> &before,
                  const std::map<std::string, QRect> &now, const std::set<std::string> &moved = {})
{
    for (const auto &[name, frame] : before) {
        if (moved.count(name) == 0) {
            EXPECT_EQ(rectText(now.at(name)), rectText(frame)) << name << " moved";
        }
    }
}

} // namespace

// A laptop's 1366 x 768 on the left and a 1280 x 1024 monitor on the right;
// the pH titration, Preferences and Davies f; the acid window dragged onto
// the right monitor; its help (on the main window's screen), Title and Base
// Saturation; then the right monitor unplugged. The acid window comes back
// beside the main window, whole, at least a twentieth of it in view; a
// window that would stand over it there gives way, placed again where it
// covers no more title bars' starts, windows, fields and labels below it
// than the place that covers fewest; every other window stays where it
// stood.
TEST_F(MonitorsChange, AWindowOnAMonitorThatGoesIsPlacedAmongTheOthers)
{
    const QRect left(0, 0, 1366, 768);
    const QRect right(1366, 0, 1280, 1024);
    WindowKa *ka = titrationOnTheFirst({left, right});
    ASSERT_NE(ka, nullptr);
    chooseItem("OptionPreferences");
    chooseItem("OptionDavies");
    moveFrameTo(ka, right.topLeft() + QPoint(120, 90));
    waitForWindowsSteady("the acid window on the right monitor");
    ASSERT_TRUE(right.contains(frameNow(ka))) << rectText(frameNow(ka));
    ka->BevelButtonHelp->click();
    ASSERT_NE(WindowMessage::ifOpen(), nullptr);
    chooseItem("OptionTitle");
    chooseItem("OptionBaseSaturation");
    waitForWindowsSteady("the windows opened");
    const std::map<std::string, QRect> before = framesNow();

    monitorsBecome({left});
    const std::vector<QWidget *> open = floatingWindows();
    ASSERT_EQ(open.size(), 6U);
    for (const QWidget *w : open) {
        EXPECT_TRUE(left.contains(frameNow(w)))
            << w->objectName().toStdString() << " " << rectText(frameNow(w));
    }
    expectBesideMain(ka);
    // At least a twentieth of the acid window shows below the windows placed
    // (and stacked) after it.
    QRegion shows(frameNow(ka));
    for (const QWidget *above : placedAfter(ka)) {
        shows -= frameNow(above);
    }
    std::int64_t pixels = 0;
    for (const QRect &part : shows) {
        pixels += static_cast<std::int64_t>(part.width()) * part.height();
    }
    EXPECT_GE(pixels * 20, static_cast<std::int64_t>(ka->width()) * ka->height());
    // A window that stood where the acid window came back gave way, placed
    // again; every other stands where it stood (the main window made room
    // for the acid window beside it).
    for (const QWidget *w : open) {
        const std::string name = w->objectName().toStdString();
        if (w == ka || frameNow(w) == before.at(name)) {
            continue;
        }
        SCOPED_TRACE(name);
        EXPECT_TRUE(before.at(name).intersects(frameNow(ka))) << "moved needlessly";
        expectFewestCovered(w);
    }
}

void MonitorsChange::openSevenWindowsOnTheLeft(const std::vector<QRect> &screens)
{
    WindowKa *ka = titrationOnTheFirst(screens);
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonHelp->click();
    for (const char *item :
         {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"}) {
        chooseItem(item);
    }
    waitForWindowsSteady("the windows opened");
}

// Every window on the laptop's screen: a monitor plugged in beside it, or an
// empty one beside it unplugged, moves none of them.
TEST_F(MonitorsChange, AMonitorPluggedInMovesNoWindow)
{
    const QRect left(0, 0, 1366, 768);
    openSevenWindowsOnTheLeft({left});
    const std::map<std::string, QRect> before = framesNow();
    ASSERT_EQ(before.size(), 7U);
    monitorsBecome({left, {1366, 0, 1280, 1024}});
    expectStayed(before, framesNow());
}

TEST_F(MonitorsChange, AnEmptyMonitorUnpluggedMovesNoWindow)
{
    const QRect left(0, 0, 1366, 768);
    const QRect right(1366, 0, 1280, 1024);
    openSevenWindowsOnTheLeft({left, right});
    const std::map<std::string, QRect> before = framesNow();
    ASSERT_EQ(before.size(), 7U);
    monitorsBecome({left});
    expectStayed(before, framesNow());
}

// The right monitor lowered from 1280 x 1024 to 1024 x 768: a window on it
// that no longer fits whole is placed again among the others, whole on the
// main window's screen; one that still stands whole on the smaller monitor
// stays where it stood, as does every window on the laptop's screen.
TEST_F(MonitorsChange, OnlyAWindowNoLongerWholeOnItsMonitorMoves)
{
    const QRect left(0, 0, 1366, 768);
    const QRect right(1366, 0, 1280, 1024);
    ASSERT_NE(titrationOnTheFirst({left, right}), nullptr);
    chooseItem("OptionPreferences");
    chooseItem("OptionDavies");
    QWidget *preferences = WindowPreferences::ifOpen();
    QWidget *davies = WindowDavies::ifOpen();
    // Preferences near the right monitor's top left corner, Davies near its
    // bottom right one.
    moveFrameTo(preferences, right.topLeft() + QPoint(40, 40));
    moveFrameTo(davies,
                right.bottomRight() - QPoint(40, 40)
                    - QPoint(frameNow(davies).width(), frameNow(davies).height()));
    waitForWindowsSteady("two windows on the right monitor");
    const std::map<std::string, QRect> before = framesNow();
    ASSERT_TRUE(right.contains(frameNow(davies))) << rectText(frameNow(davies));

    const QRect smaller(1366, 0, 1024, 768);
    monitorsBecome({left, smaller});
    EXPECT_TRUE(left.contains(frameNow(davies))) << rectText(frameNow(davies));
    SCOPED_TRACE("Davies placed again");
    expectFewestCovered(davies);
    expectStayed(before, framesNow(), {davies->objectName().toStdString()});
}

// The right monitor unplugged, and the window manager pushing Davies f,
// which stood on it, whole onto the laptop's screen (over the acid window's
// top left corner) before the program answers the change: whether a
// window's monitor went is judged from where its frame stood before the
// change, so Davies f is still placed anew among the others, not left where
// it was pushed; every window that stood on the laptop's screen stays.
TEST_F(MonitorsChange, AWindowPushedOffAMonitorThatWentIsStillPlacedAnew)
{
    const QRect left(0, 0, 1366, 768);
    const QRect right(1366, 0, 1280, 1024);
    WindowKa *ka = titrationOnTheFirst({left, right});
    ASSERT_NE(ka, nullptr);
    chooseItem("OptionPreferences");
    chooseItem("OptionDavies");
    QWidget *davies = WindowDavies::ifOpen();
    ASSERT_NE(davies, nullptr);
    moveFrameTo(davies, right.topLeft() + QPoint(120, 90));
    waitForWindowsSteady("Davies f on the right monitor");
    ASSERT_TRUE(right.contains(frameNow(davies))) << rectText(frameNow(davies));
    const std::map<std::string, QRect> before = framesNow();

    setMonitors({left});
    QScreen *screen = QGuiApplication::primaryScreen();
    emit screen->geometryChanged(screen->geometry());
    const QPoint pushed = frameNow(ka).topLeft();
    moveFrameTo(davies, pushed);
    ASSERT_TRUE(left.contains(frameNow(davies))) << rectText(frameNow(davies));
    waitForWindowsSteady("the windows laid out for the laptop's screen alone");

    EXPECT_TRUE(left.contains(frameNow(davies))) << rectText(frameNow(davies));
    EXPECT_NE(frameNow(davies).topLeft(), pushed)
        << "left where the window manager pushed it: " << rectText(frameNow(davies));
    SCOPED_TRACE("Davies placed anew");
    expectFewestCovered(davies);
    expectStayed(before, framesNow(), {davies->objectName().toStdString()});
}
