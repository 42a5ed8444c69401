#include "shell/graphics.h"
#include "shell/shared_state.h"

// Plots of the master-ion and precipitation families (codes 21-28): to come
// with the families.
void SharedState::display20(Graphics &) { }
