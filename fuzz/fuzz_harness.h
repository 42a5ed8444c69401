#pragma once

// What every libFuzzer entry shares: an offscreen application for fonts and
// the shared state, and a failure hook that aborts so that libFuzzer keeps
// the input.

#include "fuzz/fuzz_targets.h" // tests/fuzz

#include "shell/shared_state.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void abortOnFailure(const char *what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline int initialise(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's own globals go first, and destroying the
    // application after them crashes.
    static QApplication *app = new QApplication(*argc, *argv);
    (void)app;
    resetModule1();
    setFailureHook(abortOnFailure);
    return 0;
}

} // namespace fuzz

// The font library's caches of the application, which lives until exit, are
// no leak of ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
