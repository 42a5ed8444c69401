#pragma once

// The data-set note an input window draws under its buttons.

#include "shell/graphics.h"

#include <QString>

// Typesets note two sizes smaller than the current text at x, its baseline
// half a (smaller) text height above the bottom edge of a surface `height`
// pixels high; nothing for an empty note. The text size is restored.
void drawDataNote(Graphics &g, const QString &note, double x, int height);
