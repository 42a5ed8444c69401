#include "app/register_windows.h"

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "options/window_color.h"
#include "options/window_davies.h"
#include "options/window_indicator.h"
#include "options/window_message.h"
#include "options/window_preferences.h"
#include "options/window_title.h"

#include "shell/window_table.h"

// Each floating window declares a registration function beside its class and
// is listed here once.
void registerWindows()
{
    registerWindowKa();
    registerWindowAlpha();
    registerWindowMessage();
    registerWindowTitle();
    registerWindowPreferences();
    registerWindowColor();
    registerWindowIndicator();
    registerWindowDavies();
}
