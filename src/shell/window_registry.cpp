#include "shell/window_registry.h"

#include "shell/window_table.h"

// Each floating window declares a registration function beside its class and
// is listed here once.
void registerWindows()
{
}
