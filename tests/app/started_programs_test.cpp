// Programs Zorva starts (the desktop's opener, run for a downloaded archive)
// get SIGXFSZ at its default action, although Zorva keeps the signal from
// ending its own run. Watched from outside: a child prepares its process as
// the program does, then starts the test program again, once as
// QProcess::start runs a program and once as QProcess::startDetached does
// (the way the desktop's opener is run on Linux); each of these says how it
// finds the signal.

#include "app/startup.h"
#include "support/child_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

const char *reportKind = "report-sigxfsz";
const char *startKind = "start-programs";

// SIGXFSZ in this process: "default", "ignored" or "caught".
const char *sigxfszAction()
{
    struct sigaction now
    { };
    sigaction(SIGXFSZ, nullptr, &now);
    if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_DFL) {
        return "default";
    }
    if ((now.sa_flags & SA_SIGINFO) == 0 && now.sa_handler == SIG_IGN) {
        return "ignored";
    }
    return "caught";
}

int reportSigxfsz(int, char **)
{
    std::printf("%s\n", sigxfszAction());
    return 0;
}

// Prepares the process as the program does and starts the report both ways;
// prints "started <action>" and "detached <action>". The detached one writes
// into a file in argv[3].
int startPrograms(int argc, char **argv)
{
    if (argc < 4) {
        return 2;
    }
    prepareProcess();
    int qtArgc = 1;
    const QCoreApplication app(qtArgc, argv);
    const QStringList report {QString::fromLatin1(childFlag()), QString::fromLatin1(reportKind)};

    QProcess started;
    started.start(QCoreApplication::applicationFilePath(), report);
    if (!started.waitForFinished(60000)) {
        return 3;
    }
    std::printf("started %s\n", started.readAllStandardOutput().trimmed().constData());

    const QString path = QDir(QString::fromLocal8Bit(argv[3])).filePath(QStringLiteral("out"));
    QProcess detached;
    detached.setProgram(QCoreApplication::applicationFilePath());
    detached.setArguments(report);
    detached.setStandardOutputFile(path);
    if (!detached.startDetached()) {
        return 4;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray said;
    while (!said.endsWith('\n') && clock.elapsed() < 60000) {
        QThread::msleep(10);
        QFile out(path);
        said = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    }
    std::printf("detached %s\n", said.trimmed().constData());
    return 0;
}

[[maybe_unused]] const bool runsAdded
    = addChildRun(reportKind, reportSigxfsz) && addChildRun(startKind, startPrograms);

} // namespace

TEST(StartedPrograms, GetSigxfszAtItsDefaultAction)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess child;
    setChildRun(child, startKind, {dir.path()});
    // As a shell starts the program: the signal at its default action.
    child.setChildProcessModifier([] { signal(SIGXFSZ, SIG_DFL); });
    child.start();
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not end";
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardOutput()),
              "started default\ndetached default\n");
}
