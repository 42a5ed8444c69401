#pragma once

// The live run of the screenshot tool under a real display and window manager.

class QDir;

// Drives the started program under a real display and window manager, saves the
// whole screen at each step; 0 when no window ran off the screen or covered
// what it should not, 1 otherwise.
int runLive(const QDir &out);
