#include "shell/graphics.h"
#include "shell/shared_state.h"

// Plots of the redox, Frost, voltammetry and Pourbaix family.
void SharedState::display30(Graphics &) { }
