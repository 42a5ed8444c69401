#pragma once

// The test program doubles as a child process for tests that must watch
// Zorva from outside (a signal that would end it, an exit status): started
// with childFlag() as its first argument and the name of a child run as its
// second, the test main hands the run to that child run instead of the tests.

#include <QRect>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QProcess;

// The first argument that makes the test program a child.
inline const char *childFlag()
{
    return "--zorva-child";
}

// What a child does: gets the program's arguments (argv[2] its name, then its
// own), returns the exit status.
using ChildRun = int (*)(int argc, char **argv);

// Makes `run` the child run called `name`; meant for a static initialiser in
// the test source that starts the child. True.
bool addChildRun(const char *name, ChildRun run);

// Makes `child` start this test program as the child run called `name`, with
// `more` as the run's own arguments.
void setChildRun(QProcess &child, const char *name, const QStringList &more = {});

// The child run named by argv[2]; its exit status, 2 when no run has that name.
int runChildProcess(int argc, char **argv);

// A fault a child run tells its parent: printed as "FAULT what" on a line of
// its own, and counted.
void fault(const std::string &what);
// The end of a child run that checks through fault(): 0 where it told no
// fault and every wait was met, else 1.
int childRunCode();

// How a child run on Qt's offscreen platform ended.
struct ChildOutcome
{
    bool ended = false; // within its time
    bool normalExit = false; // not by a signal
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the child run called `name` on Qt's offscreen platform with these
// screens (desktop pixels at 96 dpi, from a layout file, named "a", "b", ...
// in order) and, unless `scale` is empty, QT_SCALE_FACTOR at `scale`, unless
// `screenFactors` is empty QT_SCREEN_SCALE_FACTORS at it (each screen's scale
// by name, "a=2;b=1"); waits at most timeoutMs. `more` are the run's own
// arguments.
ChildOutcome runOnOffscreenScreens(const char *name, const std::vector<QRect> &screens,
                                   const QString &scale, int timeoutMs,
                                   const QString &screenFactors = {}, const QStringList &more = {});

// The short screens on the offscreen platform: 1024 x 600, and a 1366 x 768
// monitor at 125 % and at 150 %, with the available area Qt then reports.
struct ShortOffscreenScreen
{
    const char *what;
    QRect screen;
    const char *scale;
    const char *expected;
};
inline const ShortOffscreenScreen shortOffscreenScreens[] = {
    {"1024 x 600", {0, 0, 1024, 600}, "", "0,0 1024x600"},
    {"1366 x 768 at 125 %", {0, 0, 1366, 768}, "1.25", "0,0 1093x614"},
    {"1366 x 768 at 150 %", {0, 0, 1366, 768}, "1.5", "0,0 911x512"},
    {"800 x 600 at 125 %", {0, 0, 800, 600}, "1.25", "0,0 640x480"},
    {"800 x 600 at 150 %", {0, 0, 800, 600}, "1.5", "0,0 533x400"},
};
