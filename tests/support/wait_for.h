#pragma once

// Waiting for a condition, never for a time. A GUI test that must let the
// event loop run (a paint, a window made active, the windows laid out again
// after a screen change) runs events until the condition it relies on holds.
// The bound is only there so that a hang ends the test: a minute, far beyond
// what any loaded machine needs, and no check depends on it.

#include <QList>
#include <QRect>

#include <chrono>
#include <functional>
#include <string>

class QWidget;

// How long a wait goes on before it counts as hung.
inline constexpr std::chrono::milliseconds kLivenessBound {60'000};

// Runs events (posted events, zero-time timers and deferred deletions) until
// `done()` holds; true then, without running events when it holds at once.
// When the bound passes first: a failure of the running test that names
// `what` ("Help painted"), or, outside a test (a child run), a line
// "FAULT waited <bound> for <what>" on standard output; false then, and
// missedWaits() counts it.
bool waitFor(const std::function<bool()> &done, const std::string &what,
             std::chrono::milliseconds bound = kLivenessBound);

// Runs events until `sample()` gives the same value on three passes in a row
// through the pending events, each pass ending with none left that the pass
// itself found (a chain of zero-time timers that places a window, then lays
// it out, then moves the next, has run to its end). Failing as waitFor().
bool waitForSteady(const std::function<QList<QRect>()> &sample, const std::string &what,
                   std::chrono::milliseconds bound = kLivenessBound);

// waitForSteady() on the frames of every top-level window shown: the windows
// are placed and laid out again after a screen change or a click that opened
// or moved one.
bool waitForWindowsSteady(const std::string &what,
                          std::chrono::milliseconds bound = kLivenessBound);

// waitFor() the window active (QApplication::activeWindow()).
bool waitForActive(const QWidget *window, const std::string &what,
                   std::chrono::milliseconds bound = kLivenessBound);

// The waits of this process that reached their bound; a child run adds them
// to its faults.
int missedWaits();
