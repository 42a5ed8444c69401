// Zorva ends without a Qt warning, whatever windows are open when the user
// quits. Watched from outside, since what matters happens after main returns:
// a child starts the program as it starts, opens the input window of every
// plot and solve type in turn with its example, ends on the voltammetry
// window (its results list is a view of a model that outlives the window),
// opens the option windows and Help, and quits through the menu. Every Qt
// message the child sees is printed, marked by whether the application was
// still there.

#include "app/startup.h"
#include "shell/menu_bar.h"
#include "shell/window1.h"
#include "support/child_process.h"
#include "support/session.h"

#include <QAbstractButton>
#include <QProcess>
#include <QRegularExpression>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const char *quitKind = "quit-with-windows-open";

std::atomic<bool> applicationGone {false};

void printMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    std::printf("%s: %s\n", applicationGone ? "after exit" : "during run", qPrintable(text));
    std::fflush(stdout);
}

void openEverythingAndQuit()
{
    Window1 *main = Window1::get();
    QStringList items = typeItemNames();
    items.removeAll(QStringLiteral("CyclicVoltammetry"));
    items.append(QStringLiteral("CyclicVoltammetry")); // open at the end
    for (const QString &item : items) {
        main->runCommand(item);
        settleEvents();
        QWidget *window = nullptr;
        if (QAbstractButton *example = firstExampleButton(window)) {
            example->click();
            settleEvents();
        }
        std::printf("opened %s\n", qPrintable(item));
    }
    for (const char *item : {"OptionTitle", "OptionIndicatorRange", "OptionDavies",
                             "OptionBaseSaturation", "OptionPreferences"}) {
        main->runCommand(QString::fromLatin1(item));
        settleEvents();
    }
    if (auto *help = main->findChild<QAbstractButton *>(QStringLiteral("BevelButtonHelp"))) {
        help->click();
        settleEvents();
        std::printf("opened Help\n");
    }
    std::fflush(stdout);
    main->runCommand(QStringLiteral("OptionQuit"));
}

int quitWithWindowsOpen(int, char **argv)
{
    qInstallMessageHandler(printMessage);
    // Qt must not see the child's own arguments.
    int qtArgc = 1;
    const int status = runZorva(qtArgc, argv, [] { openEverythingAndQuit(); });
    applicationGone = true;
    return status;
}

[[maybe_unused]] const bool quitRunAdded = addChildRun(quitKind, quitWithWindowsOpen);

} // namespace

TEST(QuietExit, QuittingWithEveryKindOfWindowOpenRaisesNoQtWarningAfterTheApplication)
{
    QProcess child;
    setChildRun(child, quitKind);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start();
    ASSERT_TRUE(child.waitForFinished(300000)) << "the child did not end";
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString() << err.toStdString();
    // The run reached the voltammetry window, so its list was open at exit, and
    // Help.
    EXPECT_TRUE(out.contains(QStringLiteral("opened CyclicVoltammetry"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("opened Help"))) << out.toStdString();

    // Once the application has gone, the main thread has no event loop: an
    // object destroyed then that starts a timer says "QBasicTimer can only
    // be used with threads started with QThread".
    const QStringList late
        = out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^after exit: ")));
    EXPECT_TRUE(late.isEmpty()) << late.join(QLatin1Char('\n')).toStdString();
}
