// Two monitors on Qt's own offscreen platform, set up from a screen layout
// file: the program runs as a child with the layout, its main window dragged
// onto the second monitor, and every window it opens there stays there.

#include "acidbase/window_ka.h"
#include "app/startup.h"
#include "options/window_color.h"
#include "options/window_message.h"
#include "options/window_preferences.h"
#include "shell/window1.h"
#include "support/child_process.h"
#include "support/placement_checks.h"
#include "support/rect_text.h"
#include "support/session.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

const char *monitorsKind = "two-monitors";

// Exit status of the child when the platform shows fewer than two screens.
constexpr int kOneScreen = 4;

// The child's run: drags the main window onto the second screen, opens the
// acid-base titration with its example, the option windows, Colours and
// Help, and tells a fault for every window whose frame leaves the second
// screen's available area. 0 when there is none, 1 otherwise.
void driveOnSecondScreen()
{
    const auto done = [](int status) {
        std::fflush(stdout);
        QCoreApplication::exit(status);
    };
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *s : screens) {
        std::printf("screen %s %s available %s\n", qPrintable(s->name()),
                    rectText(s->geometry()).c_str(), rectText(s->availableGeometry()).c_str());
    }
    if (screens.size() < 2) {
        done(kOneScreen);
        return;
    }
    const QRect area = screens.at(1)->availableGeometry();
    Window1 *main = Window1::get();
    closeFloatingWindows();
    main->move(area.x() + 40, area.y() + 30);
    waitForWindowsSteady("the main window laid out on the second screen");

    Window1::get()->runCommand(QStringLiteral("TitrateAcid"));
    waitForWindowsSteady("the windows laid out after the pH titration was chosen");
    WindowKa *ka = WindowKa::ifOpen();
    if (ka == nullptr) {
        done(3);
        return;
    }
    ka->BevelButtonExample->click();
    waitForWindowsSteady("the windows laid out after the example");
    for (const char *item :
         {"OptionTitle", "OptionPreferences", "OptionDavies", "OptionBaseSaturation"}) {
        main->runCommand(QString::fromLatin1(item));
        waitForWindowsSteady(std::string("the windows laid out after ") + item);
    }
    if (WindowPreferences *p = WindowPreferences::ifOpen()) {
        p->PushButton2->click(); // Choose Color Palette
        waitFor([] { return WindowColor::ifOpen() != nullptr; }, "Colours open");
        waitForWindowsSteady("the windows laid out after Colours opened");
    }
    ka->BevelButtonHelp->click();
    waitFor([] { return WindowMessage::ifOpen() != nullptr; }, "Help open");
    waitForWindowsSteady("the windows laid out after Help opened");

    if (WindowColor::ifOpen() == nullptr || WindowMessage::ifOpen() == nullptr) {
        fault("Colours or Help did not open");
    }
    if (!area.contains(main->frameGeometry().center())) {
        fault("the main window was pulled off the second screen: "
              + rectText(main->frameGeometry()));
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Popup) {
            continue;
        }
        const QRect frame = w->frameGeometry();
        std::printf("%s %s\n", qPrintable(w->objectName()), rectText(frame).c_str());
        if (!area.contains(frame)) {
            fault(w->objectName().toStdString() + " leaves the second screen");
        }
    }
    done(childRunCode());
}

int runOnSecondScreen(int, char **argv)
{
    // Qt must not see the child's own arguments.
    int qtArgc = 1;
    return runZorva(qtArgc, argv, [] { driveOnSecondScreen(); });
}

[[maybe_unused]] const bool monitorsRunAdded = addChildRun(monitorsKind, runOnSecondScreen);

} // namespace

TEST(TwoMonitors, EveryWindowStaysOnTheSecondMonitorOfTheOffscreenPlatform)
{
    for (const SecondMonitor &monitor : secondMonitors) {
        SCOPED_TRACE(monitor.what);
        const QRect &second = monitor.area;
        const ChildOutcome child = runOnOffscreenScreens(
            monitorsKind, {QRect(0, 0, 1920, 1080), second}, QString(), 120000);
        ASSERT_TRUE(child.ended) << "the child did not end";
        ASSERT_TRUE(child.normalExit) << child.err;
        ASSERT_NE(child.code, kOneScreen) << "the layout file gave one screen\n" << child.out;
        EXPECT_EQ(child.code, 0) << child.out << child.err;
        EXPECT_NE(child.out.find("screen b " + rectText(second)), std::string::npos) << child.out;
    }
}
