// Temporary empty command handlers of the other-metal window, until the
// commands and examples files land (they replace this file).

#include "metal/window_buffer_kf.h"

void WindowBufferKf::PushButton1_Action() { }
void WindowBufferKf::PushButton4_Action() { }
void WindowBufferKf::CheckboxLogK_Action() { }
void WindowBufferKf::Checkboxf_Action() { }
void WindowBufferKf::BevelButtonClear_Action() { }
void WindowBufferKf::BevelButtonExample_Action() { }
void WindowBufferKf::BevelButtonKeep_Action() { }
void WindowBufferKf::EditField10_TextChange() { }
void WindowBufferKf::EditField12_TextChange() { }
