// Keep record of the activity-corrections window (kind 29): the lines the
// window composes from what it shows.

#include "options/window_davies.h"
#include "records/record.h"

void recordDavies(Record &record)
{
    for (const QString &line : daviesRecordLines()) {
        record.writeLine(line);
    }
}
