#pragma once

// Activity corrections of the shared state as every family uses them: the
// coefficients that the last Module1.davies left in Module1.f, and what
// happens when a series holds a charge beyond the coefficient table.

#include "plot/core/fractions.h"
#include "shell/shared_state.h"

// Module1.f(0..10), the Davies coefficients by absolute charge of the series
// that the last davies call was for.
zorva::ActivityCoefficients sharedCoefficients(const SharedState &m);

// A charge of series s lies beyond the coefficient table (|z| > 10): switches
// the corrections of the series off (iDavies(s) = 0) and posts "Ion charges
// are too large for activity corrections!" to be shown after the current
// event.
void switchCorrectionsOff(SharedState &m, Integer s);
