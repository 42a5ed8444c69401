// Two monitors of different scales on Qt's offscreen platform (each named in
// QT_SCREEN_SCALE_FACTORS): a laptop's 1366 x 768 and a 1280 x 1024 monitor
// to its right, one at 100 %, the other at 200 %. A dialog opens on its
// owner's monitor, and a window or dialog that comes onto the other monitor
// as a window manager brings it there (its native window keeps its size in
// device pixels) is fitted again for that monitor, as one opened there is.

#include "acidbase/window_ka.h"
#include "app/startup.h"
#include "options/window_davies.h"
#include "options/window_message.h"
#include "shell/platform.h"
#include "shell/window1.h"
#include "shell/window_places.h"
#include "support/child_process.h"
#include "support/dialog_checks.h"
#include "support/rect_text.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

const QRect laptop(0, 0, 1366, 768);
const QRect monitor(1366, 0, 1280, 1024);

// The screen named `name` ("a" the laptop, "b" the monitor).
QScreen *screenNamed(const char *name)
{
    for (QScreen *s : QGuiApplication::screens()) {
        if (s->name() == QLatin1String(name)) {
            return s;
        }
    }
    return nullptr;
}

// Window w stands whole on `screen`'s available area, its own size its
// native window's, and each view that scrolls its content (a dialog's, a
// form's, the help page) scrolls only along a side of its frame that fills
// the area: where the screen has room, it shows whole.
void checkFittedOn(const QWidget *w, const QScreen *screen, const std::string &when)
{
    const QRect area = wholeInDevicePixels(screen->availableGeometry());
    const QRect frame = frameOf(w);
    std::printf("%s: frame %s on %s at %g\n", when.c_str(), rectText(frame).c_str(),
                rectText(area).c_str(), w->devicePixelRatioF());
    if (!area.contains(frame)) {
        fault(when + ": " + rectText(frame) + " is not within " + rectText(area));
    }
    if (w->windowHandle() != nullptr && w->windowHandle()->size() != w->size()) {
        fault(when + ": its native window is " + rectText(w->windowHandle()->geometry())
              + ", the window " + rectText(w->geometry()));
    }
    if (w->size() != ownSizeOf(w)) {
        fault(when + ": " + rectText(w->geometry()) + " is not its own size "
              + rectText(QRect(QPoint(), ownSizeOf(w))));
    }
    constexpr int slack = 2; // the area's and the frame's rounding
    for (const QAbstractScrollArea *view : w->findChildren<QAbstractScrollArea *>()) {
        const QString name = view->objectName();
        if (!view->isVisibleTo(w)
            || (name != QLatin1String("DialogContentScroll") && name != QLatin1String("FormView")
                && name != QLatin1String("PageScroll"))) {
            continue;
        }
        const int down = view->verticalScrollBar()->maximum();
        const int across = view->horizontalScrollBar()->maximum();
        if (down > 0 && frame.height() + slack < area.height()) {
            fault(when + ": scrolls " + std::to_string(down) + " px down in " + rectText(frame));
        }
        if (across > 0 && frame.width() + slack < area.width()) {
            fault(when + ": scrolls " + std::to_string(across) + " px across in "
                  + rectText(frame));
        }
    }
}

// Window w brought onto `to` as a window manager's drag brings it: its frame
// moved onto the screen, and its native window, which the window manager
// does not resize, kept at its size in device pixels (in pixels of `to`,
// the window's size times the old ratio over the new).
void dragOnto(QWidget *w, const QScreen *to)
{
    const double from = w->devicePixelRatioF();
    const QSize device = w->size() * from;
    moveFrameTo(w, to->availableGeometry().topLeft() + QPoint(20, 0));
    const double ratio = to->devicePixelRatio();
    w->windowHandle()->resize(qRound(device.width() / ratio), qRound(device.height() / ratio));
}

// The modal dialog standing now, once shown; nullptr (a fault told) when
// none comes.
QDialog *shownDialog(const std::string &what)
{
    QDialog *dialog = shownModal<QDialog>(what + " shown");
    if (dialog == nullptr) {
        fault("no " + what);
    }
    return dialog;
}

// Each modal dialog in turn: opened by `call`, then `check` on it once the
// windows stand still; then it is cancelled.
void eachDialog(const std::function<void(QDialog *, const std::string &)> &check)
{
    const QTemporaryDir folder;
    QPrinter printer;
    const struct
    {
        const char *what;
        std::function<void()> call;
    } dialogs[] = {
        {"the save dialog",
         [&folder] {
             platform().saveFile(folder.filePath(QStringLiteral("results.txt")),
                                 Platform::FileType::Text);
         }},
        {"page setup", [&printer] { platform().pageSetup(printer); }},
        {"a message", [] { platform().message(QStringLiteral("The file could not be read.")); }},
    };
    for (const auto &d : dialogs) {
        const std::string what = d.what;
        QTimer::singleShot(0, qApp, [what, &check] {
            QDialog *dialog = shownDialog(what);
            if (dialog == nullptr) {
                return;
            }
            waitForWindowsSteady(what + " open");
            check(dialog, what);
            dialog->reject();
        });
        d.call();
    }
}

// The main window on the monitor: each dialog opens there, whole.
void onTheOwnersMonitor()
{
    QScreen *b = screenNamed("b");
    Window1 *main = Window1::get();
    moveFrameTo(main, b->availableGeometry().topLeft() + QPoint(40, 30));
    waitForWindowsSteady("the main window on the monitor");
    if (main->screen() != b) {
        fault("the main window did not come onto the monitor");
        return;
    }
    eachDialog([b](QDialog *dialog, const std::string &what) {
        if (dialog->screen() != b) {
            fault(what + " opened on " + dialog->screen()->name().toStdString());
        }
        checkFittedOn(dialog, b, what);
    });
}

// The main window on the laptop: each dialog, the help and Activity
// Corrections brought onto the monitor, fitted again there.
void broughtOntoTheMonitor()
{
    QScreen *b = screenNamed("b");
    eachDialog([b](QDialog *dialog, const std::string &what) {
        const QSize before = dialog->size();
        dragOnto(dialog, b);
        waitForWindowsSteady(what + " on the monitor");
        checkFittedOn(dialog, b, what + " on the monitor");
        // It keeps its size in pixels where the monitor has room for it.
        const QSize room = wholeInDevicePixels(b->availableGeometry()).size();
        if ((before.width() < room.width() && dialog->width() < before.width())
            || (before.height() < room.height() && dialog->height() < before.height())) {
            fault(what + " shrank from " + rectText(QRect(QPoint(), before)) + " to "
                  + rectText(dialog->geometry()));
        }
    });
    Window1 *main = Window1::get();
    main->runCommand(QStringLiteral("TitrateAcid"));
    waitForWindowsSteady("the acid window open");
    main->runCommand(QStringLiteral("OptionDavies"));
    waitForWindowsSteady("Activity Corrections open");
    if (WindowKa *ka = WindowKa::ifOpen()) {
        ka->BevelButtonHelp->click();
    }
    waitForWindowsSteady("the help open");
    for (QWidget *w : {static_cast<QWidget *>(WindowDavies::ifOpen()),
                       static_cast<QWidget *>(WindowMessage::ifOpen())}) {
        if (w == nullptr) {
            fault("Activity Corrections or the help did not open");
            continue;
        }
        const std::string what = w->objectName().toStdString();
        dragOnto(w, b);
        waitForWindowsSteady(what + " on the monitor");
        checkFittedOn(w, b, what + " on the monitor");
    }
}

int runMixed(int, char **argv)
{
    const std::string scenario = argv[3];
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [scenario] {
        for (const QScreen *s : QGuiApplication::screens()) {
            std::printf("screen %s %s at %g\n", qPrintable(s->name()),
                        rectText(s->geometry()).c_str(), s->devicePixelRatio());
        }
        if (screenNamed("a") == nullptr || screenNamed("b") == nullptr) {
            fault("the layout file did not give two screens");
        } else if (scenario == "owner") {
            onTheOwnersMonitor();
        } else {
            broughtOntoTheMonitor();
        }
        std::fflush(stdout);
        QCoreApplication::exit(childRunCode());
    });
}

const char *mixedKind = "mixed-scales";
[[maybe_unused]] const bool mixedRunAdded = addChildRun(mixedKind, runMixed);

void expectChildPasses(const char *factors, const char *scenario)
{
    SCOPED_TRACE(std::string(factors) + " " + scenario);
    const ChildOutcome child
        = runOnOffscreenScreens(mixedKind, {laptop, monitor}, QString(), 300000,
                                QString::fromLatin1(factors), {QString::fromLatin1(scenario)});
    ASSERT_TRUE(child.ended) << "the child did not end";
    ASSERT_TRUE(child.normalExit) << child.err;
    EXPECT_EQ(child.code, 0) << child.out << child.err;
}

} // namespace

TEST(MixedScales, DialogsOpenOnTheMainWindowsMonitorWhateverTheLaptopsScale)
{
    for (const char *factors : {"a=2;b=1", "a=1;b=2", "a=1;b=1"}) {
        expectChildPasses(factors, "owner");
    }
}

TEST(MixedScales, WindowsAndDialogsBroughtOntoAMonitorOfAnotherScaleAreFittedAgainForIt)
{
    for (const char *factors : {"a=1;b=2", "a=2;b=1"}) {
        expectChildPasses(factors, "brought");
    }
}
