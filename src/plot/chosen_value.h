#pragma once

// The chosen value of a Solve type (a pH, pL, pX or E typed into a field),
// which the plot marks and the records write: Module1.cursor_pos holds it as
// typed (with a point as its decimal mark). One place takes it, so that no window stores a refused
// text there.

#include "shell/field_values.h"
#include "shell/shared_state.h"

// Takes the typed text as the chosen value (m.cursor_pos) when it is taken
// as a number (TypedNumber::taken; a blank text is taken, as pH 0). A refused
// text changes nothing, so the last valid choice stays. Returns why the text
// was refused, Refusal::None when it was taken.
Refusal takeChosen(SharedState &m, const QString &typed);
