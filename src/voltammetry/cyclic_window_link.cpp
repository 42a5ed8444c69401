#include "voltammetry/cyclic_window_link.h"

#include <QString>

// Placeholder until the window lands: nothing to caption.
void setCyclicSpeciesCaptions(const QString &, const QString &, const QString &) {}
