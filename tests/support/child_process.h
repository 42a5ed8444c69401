#pragma once

// The test program doubles as a child process for tests that must watch
// Zorva from outside (a signal that would end it, an exit status): started
// with childFlag() as its first argument, the test main hands the run to
// runChildProcess() instead of the tests.

#include <QString>

// The first argument that makes the test program a child.
inline const char *childFlag()
{
    return "--zorva-child";
}

// The child's run; argv[2] names what it does. Its exit status.
int runChildProcess(int argc, char **argv);
