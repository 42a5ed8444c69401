/*
 * Puts a list of monitors on the fake platform and has the program's windows laid out for it. The
 * list must be in place before the primary screen's signal is emitted, because the windows take
 * their new layout from that signal. TearDown goes the same way with an empty list, before the
 * base fixture's own teardown.
 */
#include "support/desk_test.h"

#include "acidbase/window_ka.h"
#include "shell/window1.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

void DeskTest::TearDown()
{
    fake.screens.clear();
    emit QGuiApplication::primaryScreen()->availableGeometryChanged(QRect());
    processEvents();
    GuiTest::TearDown();
}

void DeskTest::setMonitors(const std::vector<QRect> &monitors)
{
    fake.screens.clear();
    for (const QRect &m : monitors) {
        fake.screens.push_back({m, m});
    }
}

WindowKa *DeskTest::titrationOnTheFirst(const std::vector<QRect> &monitors)
{
    setMonitors(monitors);
    prepareSession(fake);
    // Needs at least one monitor in the list.
    const QRect first = monitors.front();
    Window1::get()->move(first.topLeft());
    // What the platform tells when a screen's available area changes: the
    // main window lays itself out for the first monitor.
    emit QGuiApplication::primaryScreen()->availableGeometryChanged(first);
    waitForWindowsSteady("the main window laid out on the first monitor");
    chooseItem("TitrateAcid");
    WindowKa *ka = WindowKa::ifOpen();
    if (ka != nullptr) {
        ka->BevelButtonExample->click();
        processEvents();
    }
    return ka;
}
