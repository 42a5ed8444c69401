#include "shell/window_registry.h"

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "options/window_message.h"

#include "shell/window_table.h"

// Each floating window declares a registration function beside its class and
// is listed here once.
void registerWindows()
{
    registerWindowKa();
    registerWindowAlpha();
    registerWindowMessage();
}
