#pragma once

class QDir;

// Drives the program under a real display and window manager and saves the
// whole screen at each step; 0 when no window ran off the screen or covered
// what it should not, 1 otherwise.
int runLive(const QDir &out);
