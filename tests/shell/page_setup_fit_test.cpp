// Page setup, the desktop's own dialog, on screens too short for it at its
// size: it opens within the available area with every control at least at
// its size hint (the margins show their numbers, the page size its name),
// the rest reached by scrolling, and OK and Cancel in view where a click
// answers it. Each screen runs in a child on Qt's offscreen platform, scaled
// as the desktop scales a monitor.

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
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the page setup standing now, then clicks `answer` on it.
void checkAndAnswer(QDialogButtonBox::StandardButton answer, const std::string &what)
{
    QDialog *dialog = shownModal<QDialog>(what + ": page setup shown");
    if (dialog == nullptr) {
        fault(what + ": no dialog");
        return;
    }
    waitForWindowsSteady(what);
    const QRect area = wholeInDevicePixels(dialog->screen()->availableGeometry());
    const QRect frame = frameOf(dialog);
    std::printf("%s: frame %s on %s, asks for %dx%d at least\n", what.c_str(),
                rectText(frame).c_str(), rectText(area).c_str(), dialog->minimumSizeHint().width(),
                dialog->minimumSizeHint().height());
    if (!area.contains(frame)) {
        fault(what + ": the frame " + rectText(frame) + " is not within " + rectText(area));
    }
    for (const std::string &control : squeezedControls(dialog)) {
        fault(what + ": squeezed " + control);
    }
    // The screens are wide enough for its width: it scrolls one way only,
    // its vertical bar beside the content, not over a part of it.
    for (const QScrollBar *bar : dialog->findChildren<QScrollBar *>()) {
        if (bar->orientation() == Qt::Horizontal && bar->isVisibleTo(dialog)) {
            fault(what + ": it scrolls sideways too");
        }
    }
    std::vector<std::string> unanswerable;
    QAbstractButton *clicked = answerButton(dialog, answer, area, &unanswerable);
    for (const std::string &why : unanswerable) {
        fault(what + ": " + why);
    }
    if (clicked == nullptr) {
        dialog->reject();
        return;
    }
    QTest::mouseClick(clicked, Qt::LeftButton);
}

void openPageSetup()
{
    std::printf("screen %s\n",
                rectText(QGuiApplication::primaryScreen()->availableGeometry()).c_str());
    QPrinter printer(QPrinter::HighResolution);
    const struct
    {
        QDialogButtonBox::StandardButton answer;
        const char *what;
        bool accepted;
    } answers[] = {
        {QDialogButtonBox::Cancel, "answered Cancel", false},
        {QDialogButtonBox::Ok, "answered OK", true},
    };
    for (const auto &a : answers) {
        QTimer::singleShot(0, qApp, [a] { checkAndAnswer(a.answer, a.what); });
        if (platform().pageSetup(printer) != a.accepted) {
            fault(std::string(a.what) + ": page setup returned the other answer");
        }
    }
    std::fflush(stdout);
    QCoreApplication::exit(childRunCode());
}

const char *pageSetupKind = "page-setup-readable";

int runOnTheScreen(int, char **argv)
{
    int qtArgc = 1; // Qt must not see the child's own arguments
    return runZorva(qtArgc, argv, [] { openPageSetup(); });
}

[[maybe_unused]] const bool pageSetupRunAdded = addChildRun(pageSetupKind, runOnTheScreen);

} // namespace

TEST(PageSetupOnShortScreens, ControlsKeepTheirSizeAndOkAndCancelAnswerIt)
{
    const struct
    {
        const char *what;
        QRect screen;
        const char *scale;
        const char *expected;
    } screens[] = {
        {"1280 x 720 at 200 %", {0, 0, 1280, 720}, "2", "0,0 640x360"},
        {"800 x 600 at 150 %", {0, 0, 800, 600}, "1.5", "0,0 533x400"},
        {"1366 x 768 at 175 %", {0, 0, 1366, 768}, "1.75", "0,0 781x439"},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.what);
        const ChildOutcome child = runOnOffscreenScreens(pageSetupKind, {s.screen},
                                                         QString::fromLatin1(s.scale), 300000);
        ASSERT_TRUE(child.ended) << "the child did not end";
        ASSERT_TRUE(child.normalExit) << child.err;
        EXPECT_EQ(child.code, 0) << child.out << child.err;
        EXPECT_NE(child.out.find(std::string("screen ") + s.expected), std::string::npos)
            << child.out;
    }
}
