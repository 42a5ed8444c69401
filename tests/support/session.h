#pragma once

// A clean session for a GUI test or a random run: the fake platform installed,
// the windows registered, no floating window open, the main window at the
// screen's origin with its canvas at 1024 x 768, no check mark and its
// controls hidden, Module1 reset.

#include <vector>

class FakePlatform;
class QAbstractButton;
class QWidget;

void prepareSession(FakePlatform &fake);

// Runs the pending events, deferred deletions included.
void settleEvents();

// The floating windows on screen (input, option, help and intro windows), in
// a fixed order (topLevelWidgets() comes from a hash of pointers): by object
// name, then window title.
std::vector<QWidget *> floatingWindows();

// Closes every floating window still open (input, option, help and intro
// windows, shown or hidden) and any other window on screen but the main
// window, then runs the pending events so that the closed windows are deleted.
void closeFloatingWindows();

// The first example button on screen (an enabled, shown button whose caption
// holds "example", in any case) of a floating window, and that window in
// `window`; nullptr when no floating window has one.
QAbstractButton *firstExampleButton(QWidget *&window);
