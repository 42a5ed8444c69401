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
    static QApplication app(*argc, *argv);
    resetModule1();
    setFailureHook(abortOnFailure);
    return 0;
}

} // namespace fuzz
