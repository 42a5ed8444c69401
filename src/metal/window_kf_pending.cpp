// Stand-ins for the option switches, mirrored fields, example and clear of
// the metal-ligand window until their own files land: each does nothing.

#include "metal/window_kf.h"

void WindowKf::CheckboxLogK_Action() { }
void WindowKf::CheckboxpL_Action() { }
void WindowKf::CheckboxmL_Action() { }
void WindowKf::Checkboxf_Action() { }
void WindowKf::RadioButton1_Action() { }
void WindowKf::EditField1_TextChange() { }
void WindowKf::EditField13_TextChange() { }
void WindowKf::EditField16_TextChange() { }
void WindowKf::BevelButtonExample_Action() { }
void WindowKf::BevelButtonClear_Action() { }
