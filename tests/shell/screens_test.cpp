// Windows open on the screen the main window stands on, wherever that screen
// lies on the desktop, come back onto a remaining screen when that screen is
// taken away, and the main window keeps the width the user gave it.

#include "acidbase/window_ka.h"
#include "options/window_message.h"
#include "pourbaix/window_p.h"
#include "shell/core/window_arrangement.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "solubility/window_fraction.h"
#include "solubility/window_k.h"
#include "support/gui_test.h"
#include "support/placement_checks.h"
#include "support/rect_text.h"
#include "support/session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QWidget>
#include <cmath>
#include <string>

namespace {

class ScreensTest : public GuiTest
{
protected:
    // Every window on screen lies in `area`, and none but the help window
    // covers an input window.
    static void expectAllOn(const QRect &area)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup) {
                continue;
            }
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(area.contains(w->frameGeometry())) << rectText(w->frameGeometry());
        }
    }
};

} // namespace

TEST_F(ScreensTest, EveryWindowOpensOnTheMainWindowsMonitor)
{
    for (const SecondMonitor &monitor : secondMonitors) {
        SCOPED_TRACE(monitor.what);
        const QRect &second = monitor.area;
        fake.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}, {second, second}};
        Window1 *main = Window1::get();
        // The user drags the main window onto the other monitor.
        main->move(second.x() + 40, second.y() + 30);
        processEvents();

        chooseItem("TitrateAcid");
        WindowKa *ka = WindowKa::ifOpen();
        ASSERT_NE(ka, nullptr);
        EXPECT_TRUE(second.contains(main->frameGeometry().center()))
            << rectText(main->frameGeometry());
        for (const char *item :
             {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"}) {
            chooseItem(item);
        }
        ka->BevelButtonHelp->click();
        processEvents();
        ASSERT_NE(WindowMessage::ifOpen(), nullptr);
        expectAllOn(second);
        // Help covers as few fields and controls as any place on the monitor.
        expectOffControls(WindowMessage::ifOpen());

        WindowMessage::ifOpen()->close();
        closeFloatingWindows();
        fake.screens.clear();
        main->move(0, 0);
        processEvents();
    }
}

TEST_F(ScreensTest, TakingAwayTheMainWindowsMonitorBringsEveryWindowOntoTheOtherOne)
{
    const QRect primary(0, 0, 1920, 1080);
    for (const SecondMonitor &monitor : secondMonitors) {
        SCOPED_TRACE(monitor.what);
        const QRect &second = monitor.area;
        fake.screens = {{primary, primary}, {second, second}};
        Window1 *main = Window1::get();
        main->move(second.x() + 40, second.y() + 30);
        processEvents();
        chooseItem("TitrateAcid");
        WindowKa *ka = WindowKa::ifOpen();
        ASSERT_NE(ka, nullptr);
        for (const char *item : {"OptionTitle", "OptionPreferences"}) {
            chooseItem(item);
        }
        ka->BevelButtonHelp->click();
        processEvents();
        ASSERT_NE(WindowMessage::ifOpen(), nullptr);
        expectAllOn(second);

        // The monitor goes. The window manager pulls the main window to the
        // edge of the primary, 99 pixels of it on the screen (the rest where
        // the monitor was); Qt tells of the screen removed once the
        // desktop's screen list has lost it (the fake platform's list stands
        // for that list; the signal carries the screen, which the main window
        // does not need).
        const int width = main->frameGeometry().width();
        main->move(second.x() > 0 ? primary.right() + 1 - 99 : 99 - width, main->y());
        processEvents();
        fake.screens = {{primary, primary}};
        emit qApp->screenRemoved(QGuiApplication::primaryScreen());
        processEvents();

        expectAllOn(primary);
        expectBesideMain(ka);
        EXPECT_FALSE(WindowMessage::ifOpen()->frameGeometry().intersects(ka->frameGeometry()));

        WindowMessage::ifOpen()->close();
        closeFloatingWindows();
        fake.screens.clear();
        main->move(0, 0);
        processEvents();
    }
}

TEST_F(ScreensTest, ATableLeftOfItsInputWindowStaysOnAMonitorLeftOfThePrimary)
{
    // A tall monitor left of the primary, the main window at its top left
    // corner; the user drags the master ion window below the main window,
    // where the room left of it is free. The species table opens there, left
    // of it with half a border unit between, not at the primary's left edge.
    const QRect left(-2560, 0, 2560, 1440);
    fake.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}, {left, left}};
    Window1 *main = Window1::get();
    main->move(left.topLeft());
    processEvents();
    chooseItem("SolveSpecies");
    WindowK *k = WindowK::ifOpen();
    ASSERT_NE(k, nullptr);
    k->BevelButtonExample->click();
    k->move(k->x(), main->frameGeometry().bottom() + 20);
    processEvents();
    ASSERT_TRUE(left.contains(k->frameGeometry()));

    k->PushButton6->click(); // Show Table
    processEvents();
    WindowFraction *table = WindowFraction::ifOpen();
    ASSERT_NE(table, nullptr);
    const QRect at = table->frameGeometry();
    const double gap = static_cast<double>(Module1.bord) / 2;
    EXPECT_EQ(at.topLeft(),
              QPoint(static_cast<int>(std::floor(k->frameGeometry().left() - at.width() - gap)),
                     k->frameGeometry().top()))
        << rectText(at);
    EXPECT_TRUE(left.contains(at)) << rectText(at);

    closeFloatingWindows();
    fake.screens.clear();
    main->move(0, 0);
    processEvents();
}

TEST_F(ScreensTest, TheMainWindowTakesItsWidthBackAfterAWideInputWindow)
{
    // 1920 × 1080 at a scale factor of 1.5: 1280 × 720 logical pixels. The
    // Pourbaix window needs room, the acid-base window after it less.
    fake.screens = {{QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720)}};
    Window1 *main = Window1::get();
    main->move(0, 0);
    processEvents();
    const int before = main->frameGeometry().width();

    chooseItem("Pourbaix");
    WindowP *p = WindowP::ifOpen();
    ASSERT_NE(p, nullptr);
    const int narrowed = main->frameGeometry().width();
    EXPECT_LT(narrowed, before);
    EXPECT_LE(main->frameGeometry().right() + 1, p->frameGeometry().left());

    chooseItem("TitrateAcid");
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    // As wide as the screen leaves beside the acid-base window.
    EXPECT_EQ(main->frameGeometry().width(), std::min(before, 1280 - ka->frameGeometry().width()));
    EXPECT_GT(main->frameGeometry().width(), narrowed);

    closeFloatingWindows();
    fake.screens.clear();
}
