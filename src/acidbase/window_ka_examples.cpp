// The "example" and "clear" buttons of the acid dissociation constants
// window. The built-in data sets and the clearing rules join with the
// fraction table; until then the two buttons do nothing.

#include "acidbase/window_ka.h"

void WindowKa::BevelButtonExample_Action() { }

void WindowKa::BevelButtonClear_Action() { }
