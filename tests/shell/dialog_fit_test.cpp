// The desktop's own dialogs (the Qt platform, not the test double) on small
// and scaled screens: the save and print dialogs, page setup, a message and
// a question with long texts each open within the screen's available area,
// with every button they show inside the dialog, and keep to it whatever
// size they take after they are shown. Each screen runs in a child on Qt's
// offscreen platform, scaled as the desktop scales a monitor.

#include "app/startup.h"
#include "shell/platform.h"
#include "shell/window_places.h"
#include "support/child_process.h"
#include "support/dialog_checks.h"
#include "support/rect_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// A text of `lines` lines, each of a few words.
QString longText(int lines)
{
    QStringList all;
    for (int i = 1; i <= lines; ++i) {
        all << QStringLiteral("Line %1 of a long explanation of what went wrong").arg(i);
    }
    return all.join(QLatin1Char('\n'));
}

// Checks the modal dialog standing now: once the windows stand still, its
// frame lies within the available area (as whole device pixels), every
// control it shows is at least at its minimum size hint (its content
// scrolls where the area is too small for that, and only up and down), and
// every button it shows lies within the dialog. Then `grow` (when given) makes it larger than the
// screen, as a dialog that lays itself out again would, and the same is
// checked. Rejects it.
void checkStanding(const std::string &what, const std::function<void(QDialog &)> &grow)
{
    QDialog *dialog = shownModal<QDialog>(what + " shown");
    if (dialog == nullptr) {
        fault(what + ": no dialog");
        return;
    }
    const QRect area = wholeInDevicePixels(dialog->screen()->availableGeometry());
    const auto check = [&](const std::string &when) {
        waitForWindowsSteady(when);
        const QRect frame = frameOf(dialog);
        std::printf("%s: frame %s on %s\n", when.c_str(), rectText(frame).c_str(),
                    rectText(area).c_str());
        if (!area.contains(frame)) {
            fault(when + ": " + rectText(frame) + " is not within " + rectText(area));
        }
        for (const std::string &control : squeezedControls(dialog, Least::MinimumSizeHint)) {
            fault(when + ": squeezed " + control);
        }
        // Each is narrower than these screens at its least: where it is
        // too tall, it scrolls one way only.
        for (const QScrollArea *view : dialog->findChildren<QScrollArea *>(
                 QStringLiteral("DialogContentScroll"), Qt::FindDirectChildrenOnly)) {
            if (view->horizontalScrollBar()->isVisibleTo(dialog)) {
                fault(when + ": it scrolls sideways");
            }
        }
        for (const QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(dialog) || b->window() != dialog) {
                continue;
            }
            const QRect at(b->mapTo(dialog, QPoint(0, 0)), b->size());
            if (!dialog->rect().contains(at)) {
                fault(when + ": the button \"" + b->text().toStdString() + "\" at " + rectText(at)
                      + " is not within the dialog " + rectText(dialog->rect()));
            }
        }
    };
    check(what);
    if (grow) {
        grow(*dialog);
        check(what + ", grown");
    }
    dialog->reject();
}

// Shows each dialog in turn and checks it standing.
void openEveryDialog()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %s\n", rectText(area).c_str());
    const QTemporaryDir folder;
    QPrinter printer;
    const auto larger = [](QDialog &d) {
        const QRect a = d.screen()->availableGeometry();
        d.resize(a.width() * 2, a.height() * 2);
    };
    const struct
    {
        const char *what;
        std::function<void()> call;
        std::function<void(QDialog &)> grow;
    } dialogs[] = {
        {"the save dialog",
         [&folder] {
             platform().saveFile(folder.filePath(QStringLiteral("results.txt")),
                                 Platform::FileType::Text);
         },
         larger},
        {"the print dialog", [&printer] { platform().printDialog(printer); }, larger},
        {"page setup", [&printer] { platform().pageSetup(printer); }, larger},
        {"a message", [] { platform().message(longText(40)); }, nullptr},
        {"a question",
         [] {
             platform().choice(QStringLiteral("The file could not be read."), longText(40),
                               QStringLiteral("Replace"), QStringLiteral("Other"),
                               QStringLiteral("Cancel"));
         },
         nullptr},
    };
    for (const auto &d : dialogs) {
        const std::string what = d.what;
        const auto grow = d.grow;
        QTimer::singleShot(0, qApp, [what, grow] { checkStanding(what, grow); });
        d.call();
    }
    std::fflush(stdout);
    QCoreApplication::exit(childRunCode());
}

const char *dialogsKind = "dialogs-on-screen";

int runOnTheScreen(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { openEveryDialog(); });
}

[[maybe_unused]] const bool dialogsRunAdded = addChildRun(dialogsKind, runOnTheScreen);

} // namespace

TEST(DialogsOnSmallScreens, EveryDialogAndItsButtonsLieWithinTheAvailableArea)
{
    const struct
    {
        const char *what;
        QRect screen;
        const char *scale;
        const char *expected;
    } screens[] = {
        {"800 x 600 at 150 %", {0, 0, 800, 600}, "1.5", "0,0 533x400"},
        {"800 x 600 at 200 %", {0, 0, 800, 600}, "2", "0,0 400x300"},
        {"1366 x 768 at 200 %", {0, 0, 1366, 768}, "2", "0,0 683x384"},
        {"1024 x 600", {0, 0, 1024, 600}, "", "0,0 1024x600"},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.what);
        const ChildOutcome child
            = runOnOffscreenScreens(dialogsKind, {s.screen}, QString::fromLatin1(s.scale), 300000);
        ASSERT_TRUE(child.ended) << "the child did not end";
        ASSERT_TRUE(child.normalExit) << child.err;
        EXPECT_EQ(child.code, 0) << child.out << child.err;
        EXPECT_NE(child.out.find(std::string("screen ") + s.expected), std::string::npos)
            << child.out;
    }
}
