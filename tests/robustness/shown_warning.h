#pragma once

// The warning a label shows, read as a user reads it: in full (the label's
// tool tip holds the whole text where the label cuts it short), or "" while
// the label is hidden.

#include "shell/input_window.h"

#include <QLabel>
#include <QString>

inline QString shownWarning(const QLabel *label)
{
    return InputWindow::shown(label) ? label->toolTip() : QString();
}
