#include "plot/chosen_value.h"

Refusal takeChosen(SharedState &m, const QString &typed)
{
    const Refusal why = TypedNumber(typed).asSingle();
    if (why == Refusal::None) {
        m.cursor_pos = typed;
    }
    return why;
}
