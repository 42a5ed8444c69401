#pragma once

// The test program doubles as a child process for tests that must watch
// Zorva from outside (a signal that would end it, an exit status): started
// with childFlag() as its first argument and the name of a child run as its
// second, the test main hands the run to that child run instead of the tests.

#include <QString>
#include <QStringList>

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
