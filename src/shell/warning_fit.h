#pragma once

// A warning label that takes the lines its text needs within the room a
// window gives it.

#include <QRect>
#include <QString>
#include <Qt>

class QLabel;

// Shows text as InputWindow::showWarning does in a wrapping label that takes
// room's width and as many lines as the text needs, from room's bottom edge
// up (or from its top edge down), never beyond room; a one-line text keeps
// the label one line high.
void showWarningIn(QLabel *label, const QString &text, const QRect &room,
                   Qt::Edge from = Qt::BottomEdge);
