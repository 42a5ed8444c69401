// The test program as a child process, for tests that watch Zorva from outside, on screens from a
// layout file.

#include "support/child_process.h"

#include "support/wait_for.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, ChildRun> &childRuns()
{
    // Built on the first call, so the static initialisers of other sources can register runs
    // whatever order they run in.
    static std::map<std::string, ChildRun> runs;
    return runs;
}

} // namespace

// The map keeps one run for each name, so a second registration under a name replaces the first
// without a word. The result is constant and only gives a static initialiser a value to take.
bool addChildRun(const char *name, ChildRun run)
{
    childRuns()[name] = run;
    return true;
}

int runChildProcess(int argc, char **argv)
{
    // argv[2] is read only when argc shows it is there; a missing name takes the same way out as
    // an unknown one.
    const auto found = argc > 2 ? childRuns().find(argv[2]) : childRuns().end();
    if (found == childRuns().end()) {
        std::fprintf(stderr, "unknown child run\n");
        return 2;
    }
    return found->second(argc, argv);
}

void setChildRun(QProcess &child, const char *name, const QStringList &more)
{
    child.setProgram(QCoreApplication::applicationFilePath());
    // The order matters: runChildProcess() looks for the name in argv[2], so the run's own
    // arguments begin at argv[3].
    child.setArguments(QStringList {QString::fromLatin1(childFlag()), QString::fromLatin1(name)}
                       + more);
}

ChildOutcome runOnOffscreenScreens(const char *name, const std::vector<QRect> &screens,
                                   const QString &scale, int timeoutMs,
                                   const QString &screenFactors, const QStringList &more)
{
    ChildOutcome outcome;
    // Declared before the child, so destroyed after it: the layout file outlives the process that
    // reads it, also when the wait times out.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        outcome.err = "no temporary folder for the screen layout";
        return outcome;
    }
    QStringList entries;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRect &r = screens[i];
        entries << QStringLiteral(R"(  {"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5,
   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
                       .arg(QChar(u'a' + static_cast<char16_t>(i)))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    const QString layout = dir.filePath(QStringLiteral("screens.json"));
    QFile file(layout);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.err = "the screen layout could not be written";
        return outcome;
    }
    file.write((QStringLiteral("{\"screens\": [\n") + entries.join(QStringLiteral(",\n"))
                + QStringLiteral("]}\n"))
                   .toUtf8());
    // Closing writes out what is still buffered, so the child finds the whole layout when it
    // starts.
    file.close();

    QProcess child;
    setChildRun(child, name, more);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + layout);
    if (scale.isEmpty()) {
        // A factor set in the environment the tests were started from would otherwise reach the
        // child and change its screens.
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    } else {
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    }
    if (screenFactors.isEmpty()) {
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
    } else {
        env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), screenFactors);
    }
    child.setProcessEnvironment(env);
    child.start();
    // False after a timeout too; normalExit and code tell something only where ended is true.
    outcome.ended = child.waitForFinished(timeoutMs);
    outcome.out = QString::fromLocal8Bit(child.readAllStandardOutput()).toStdString();
    outcome.err = QString::fromLocal8Bit(child.readAllStandardError()).toStdString();
    outcome.normalExit = child.exitStatus() == QProcess::NormalExit;
    outcome.code = child.exitCode();
    return outcome;
}

namespace {
int faults = 0; // told by fault() in this run
} // namespace

void fault(const std::string &what)
{
    std::printf("FAULT %s\n", what.c_str());
    // Output to a pipe is buffered, and a child ended by a signal would lose the line.
    std::fflush(stdout);
    ++faults;
}

int childRunCode()
{
    return faults + missedWaits() == 0 ? 0 : 1;
}
