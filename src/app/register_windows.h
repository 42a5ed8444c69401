#pragma once

// Plugs every floating window that exists into the shell's window table.
// Safe to call again: each call sets the hooks anew.
void registerWindows();
