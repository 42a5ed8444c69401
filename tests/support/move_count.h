#pragma once

// Counts the resizes and moves of a window from the moment it is made: a
// window that should stand still once shown counts none. It belongs to the
// window and goes with it.

#include <QEvent>
#include <QObject>
#include <QWidget>

class MoveCount final : public QObject
{
public:
    explicit MoveCount(QWidget *w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            ++count;
        }
        return false;
    }
};
