// The data-set note an input window draws under its buttons.

#include "plot/data_note.h"

#include "shell/shared_state.h"

void drawDataNote(Graphics &g, const QString &note, double x, int height)
{
    if (note.isEmpty()) {
        return;
    }
    const int S = static_cast<int>(g.textSize());
    g.setTextSize(S - 2);
    Module1.subscript(g, note, static_cast<Single>(x),
                      static_cast<Single>(height - 0.5 * g.textHeight()));
    g.setTextSize(S);
}
