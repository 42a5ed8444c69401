#include "shell/graphics.h"
#include "shell/shared_state.h"

// Plots of the master-ion and precipitation family.
void SharedState::display20(Graphics &) { }
