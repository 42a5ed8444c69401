#include "shell/shared_state.h"

void SharedState::davies(Integer s)
{
    // Without corrections every coefficient is 1. The Davies equation itself
    // joins here together with the fraction functions.
    (void)iDavies(s);
    f.fill(1.0f);
}
