#pragma once

// A warning label that takes the lines its text needs within the room a
// window gives it.

#include <QRect>
#include <QString>
#include <Qt>

class QLabel;

// Shows text as InputWindow::showWarning does in a wrapping label that takes
// room's width and as many lines as the text needs, from room's bottom edge
// up (or from its top edge down); a one-line text keeps the label one line
// high. A text that room cannot hold shows whole in the window's warning
// band (FormWindow::placeWarning) until a text room holds comes. A label
// outside a form window grows past room instead. With fillRoom, a text that
// room holds keeps the label at the whole of room (a label at its designed
// box). In a form window the label lies over nothing else: where its place
// would meet another caption, drawn line or control within
// FormWindow::kWarningClear pixels, the room gives up that side and the text
// wraps in what is left, or shows in the band when too little is left.
void showWarningIn(QLabel *label, const QString &text, const QRect &room,
                   Qt::Edge from = Qt::BottomEdge, bool fillRoom = false);
