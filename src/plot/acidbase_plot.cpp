#include "plot/graphics.h"
#include "shell/shared_state.h"

// Plots of the acid-base family.
void SharedState::display(Graphics &) { }
