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

// Each floating window is listed here once: how a repaint request finds it
// (reach opens a closed input window again, ifOpen finds an open window
// only) and what a repaint of it runs.
void registerWindows()
{
    registerWindow<WindowKa>(WindowId::Ka, &WindowKa::reach, &WindowKa::invalidateWindow);
    registerWindow<WindowAlpha>(WindowId::Alpha, &WindowAlpha::reach,
                                &WindowAlpha::invalidateWindow);
    registerAlphaCompanions();
    registerWindow<WindowMessage>(WindowId::Message, &WindowMessage::ifOpen,
                                  &WindowMessage::refresh, &WindowMessage::showPage);
    registerWindow<WindowTitle>(WindowId::Title, &WindowTitle::ifOpen, &WindowTitle::refresh);
    registerWindow<WindowPreferences>(WindowId::Preferences, &WindowPreferences::ifOpen,
                                      &WindowPreferences::update);
    registerWindow<WindowColor>(WindowId::Color, &WindowColor::ifOpen, &WindowColor::update);
    registerWindow<WindowIndicator>(WindowId::Indicator, &WindowIndicator::ifOpen,
                                    &WindowIndicator::refresh, &WindowIndicator::showOnRequest);
    registerWindow<WindowDavies>(WindowId::Davies, &WindowDavies::ifOpen, &WindowDavies::update);
}
