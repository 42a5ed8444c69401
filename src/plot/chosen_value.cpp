// The chosen pH, pL, pX or E of a Solve type, taken from its field in one place.

#include "plot/chosen_value.h"

Refusal takeChosen(SharedState &m, const QString &typed)
{
    const TypedNumber read(typed);
    const Refusal why = read.asSingle();
    if (why == Refusal::None) {
        // With a point, as the records and the marker's label write it.
        m.cursor_pos = read.text();
    }
    return why;
}
