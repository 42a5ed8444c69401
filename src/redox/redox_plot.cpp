#include "shell/graphics.h"
#include "shell/shared_state.h"

// Plots of the redox, Frost, voltammetry and Pourbaix families (codes 31-39):
// to come with the families.
void SharedState::display30(Graphics &) { }
