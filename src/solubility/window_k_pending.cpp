// Temporary empty bodies of the processing and command routines of the
// master ion window, so that the window links until they land.

#include "solubility/window_k.h"

void WindowK::process() { }
void WindowK::overlay() { }
void WindowK::wDavies(Integer) { }
void WindowK::PushButton1_Action() { }
void WindowK::PushButton2_Action() { }
void WindowK::PushButton3_Action() { }
void WindowK::PushButton4_Action() { }
void WindowK::PushButton6_Action() { }
void WindowK::BevelButtonKeep_Action() { }
void WindowK::BevelButtonExample_Action() { }
void WindowK::BevelButtonClear_Action() { }
void WindowK::CheckboxExp_Action() { }
void WindowK::Checkboxf_Action() { }
void WindowK::RadioButton1_Action() { }
void WindowK::EditField5_TextChange() { }
void WindowK::EditField6_TextChange() { }
