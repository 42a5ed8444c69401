#include "shell/graphics.h"
#include "shell/shared_state.h"

// Plots of the metal-ligand family (codes 11-19): to come with the family.
void SharedState::display10(Graphics &) { }
