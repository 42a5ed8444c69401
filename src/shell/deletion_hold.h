#pragma once

// The deletion hold: windows closed while a modal box or dialog stands are
// deleted only after the box has returned, and with it every routine that
// was running under it.

#include <QObject>

// Holds the deletion of the windows closed while it stands: such a window
// closes at once (hidden, its open flag cleared, its instance forgotten),
// but it is deleted only after the hold ends, once the routines that were
// running when it closed have returned. The platform holds it across every
// modal box and dialog it shows, since a box can stand in the middle of any
// window's routine, of the routines that called it and of Qt's own (a check
// box's change handler), after which they all go on.
class DeletionHold
{
public:
    DeletionHold();
    ~DeletionHold();
    DeletionHold(const DeletionHold &) = delete;
    DeletionHold &operator=(const DeletionHold &) = delete;

    // Whether a hold stands now.
    static bool standing();
    // Deletes `object` (later, as deleteLater does) when the last standing
    // hold ends; an object deleted before then is skipped. Only while a hold
    // stands.
    static void deleteWhenReleased(QObject *object);
};
