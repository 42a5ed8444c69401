#pragma once

// What the acid-base window asks of the windows that share its series: the
// fraction table (WindowAlpha), the metal-ligand window (WindowKf) and the
// other-metal window (WindowBufferKf). Each of those windows plugs its
// routines in here when it is built; an unset routine does nothing, so the
// acid-base window works alone until they exist. The acid-base window calls
// them only while the window's open flag is set.

#include "shell/shared_state.h"

#include <QString>
#include <functional>

struct KaCompanions
{
    // WindowAlpha.retrieve(series), then WindowAlpha.process.
    std::function<void(Integer)> alphaRetrieve;
    std::function<void()> alphaProcess;
    // WindowKf.process and WindowKf.wDavies(series).
    std::function<void()> kfProcess;
    std::function<void(Integer)> kfWDavies;
    // WindowBufferKf.process and WindowBufferKf.wDavies(series).
    std::function<void()> bufferKfProcess;
    std::function<void(Integer)> bufferKfWDavies;
};

KaCompanions &kaCompanions();
