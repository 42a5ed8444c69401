// A change of the monitors while windows stand on them: the floating
// windows are arranged together on the main window's screen, as after a
// change of its scale, a window whose monitor went among the others, never
// just pushed onto the nearest screen where it may lie under them.

#include "acidbase/window_ka.h"
#include "options/window_message.h"
#include "shell/floating_frames.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "support/gui_test.h"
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
#include <string>
#include <vector>

namespace {

class MonitorsChange : public GuiTest
{
protected:
    void TearDown() override
    {
        fake.screens.clear();
        emit QGuiApplication::primaryScreen()->availableGeometryChanged(QRect());
        processEvents();
        GuiTest::TearDown();
    }

    // The desktop's monitors become `screens` (all of each available), as
    // the platform tells of it: a change of a screen's geometry.
    void monitorsBecome(const std::vector<QRect> &screens)
    {
        fake.screens.clear();
        for (const QRect &s : screens) {
            fake.screens.push_back({s, s});
        }
        QScreen *screen = QGuiApplication::primaryScreen();
        emit screen->geometryChanged(screen->geometry());
        waitForWindowsSteady("the windows laid out for the monitors as they are now");
    }
};

// The frame of w as the arrangement counts it.
QRect frameNow(const QWidget *w)
{
    return {frameOf(w).topLeft(), frameSizeOf(w)};
}

} // namespace

// A laptop's 1366 x 768 on the left and a 1280 x 1024 monitor on the right;
// the pH titration, Preferences and Davies f; the acid window dragged onto
// the right monitor; its help (on the main window's screen), Title and Base
// Saturation; then the right monitor unplugged. The acid window comes back
// beside the main window, whole, at least a twentieth of it in view; every
// other window is placed again where it covers no more title bars' starts,
// windows, fields and labels below it than the place that covers fewest.
TEST_F(MonitorsChange, AWindowOnAMonitorThatGoesIsArrangedAmongTheOthers)
{
    const QRect left(0, 0, 1366, 768);
    const QRect right(1366, 0, 1280, 1024);
    fake.screens = {{left, left}, {right, right}};
    prepareSession(fake);
    Window1::get()->move(left.topLeft());
    // The main window laid out for the left monitor, as it would be had the
    // program started there.
    emit QGuiApplication::primaryScreen()->availableGeometryChanged(left);
    waitForWindowsSteady("the main window laid out on the left monitor");
    chooseItem("TitrateAcid");
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    processEvents();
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
    for (const QWidget *w : open) {
        if (w != ka) {
            SCOPED_TRACE(w->objectName().toStdString());
            expectFewestCovered(w, placedAfter(w));
        }
    }
}
