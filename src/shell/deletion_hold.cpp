// The deletion hold: the count of holds standing and the objects whose
// deletion waits for the last of them to end.

#include "shell/deletion_hold.h"

#include <QPointer>
#include <vector>

namespace {

int holds = 0;

std::vector<QPointer<QObject>> &heldDeletions()
{
    static std::vector<QPointer<QObject>> held;
    return held;
}

} // namespace

DeletionHold::DeletionHold()
{
    ++holds;
}

DeletionHold::~DeletionHold()
{
    if (--holds > 0) {
        return;
    }
    // Posted from here, the deletion waits until the event being handled
    // (and every routine it runs) is done.
    std::vector<QPointer<QObject>> held;
    held.swap(heldDeletions());
    for (const QPointer<QObject> &o : held) {
        if (!o.isNull()) {
            o->deleteLater();
        }
    }
}

bool DeletionHold::standing()
{
    return holds > 0;
}

void DeletionHold::deleteWhenReleased(QObject *object)
{
    Q_ASSERT(holds > 0);
    heldDeletions().emplace_back(object);
}
