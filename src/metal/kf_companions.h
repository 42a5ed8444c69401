#pragma once

// What the metal-ligand window asks of the windows that share its series: the
// acid window as ligand-acid editor (WindowKa), the other-metal window
// (WindowBufferKf) and the fraction table (WindowAlpha). They live in other
// families, so the start-up plugs their routines in here (registerWindows);
// an unset routine does nothing. The metal-ligand window calls them only
// while the window's open flag is set.

#include "shell/shared_state.h"

#include <functional>

struct KfCompanions
{
    // WindowKa.process, WindowKa.retrieve(series), WindowKa.wDavies(series).
    std::function<void()> kaProcess;
    std::function<void(Integer)> kaRetrieve;
    std::function<void(Integer)> kaWDavies;
    // WindowBufferKf.process, .retrieve(series), .wDavies(series).
    std::function<void()> bufferKfProcess;
    std::function<void(Integer)> bufferKfRetrieve;
    std::function<void(Integer)> bufferKfWDavies;
    // WindowAlpha.retrieve(series), then WindowAlpha.process.
    std::function<void(Integer)> alphaRetrieve;
    std::function<void()> alphaProcess;
};

KfCompanions &kfCompanions();
