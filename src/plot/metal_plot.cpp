#include "shell/graphics.h"
#include "shell/shared_state.h"

// Plots of the metal-ligand family.
void SharedState::display10(Graphics &) { }
