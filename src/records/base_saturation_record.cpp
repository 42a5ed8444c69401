// Keep record of the base-saturation window (kind 30): the lines the window
// composes from its last results.

#include "options/window_base_saturation.h"
#include "records/record.h"

void recordBaseSaturation(Record &record)
{
    for (const QString &line : baseSaturationRecordLines()) {
        record.writeLine(line);
    }
}
