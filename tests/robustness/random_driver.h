#pragma once

// The random-action driver's interface, shared by the test suite and the long-run program.

#include "support/session.h"

// A very impatient user for robustness runs: a seeded, reproducible series of
// random actions on the running application, with the invariants checked
// after every action.
//
// The driver knows no window, control or menu item by name. It finds them in
// Qt's object tree at every step (the main window's menu bar, the visible
// top-level windows, their QLineEdit, QAbstractButton, QComboBox children),
// so every window that is added later is driven from the day it exists. The
// only names it holds are the three menu commands it must never choose (Quit,
// Print... and Check for updates: they end the run, or would wait on a
// printer or the network) and the open flags of Module1, which it checks
// against the windows on screen.
//
// Actions: a random enabled menu command (through its menu, which first
// brings the items up to date, or through its shortcut); a hostile text typed
// into a random visible text field of a random floating window (replacing,
// appending, inserting, pasting); Return; a click on a random visible button,
// check box or radio button; the series navigator; a random popup choice; a
// random key (Tab, Space, Escape...); closing a floating window; resizing the
// main window; the canvas's double click, wheel, scroll bar and slider; and
// the answers of the platform double (save path, question answers, dark
// mode, screen width). After each action the pending events run and the main
// window's canvas and every floating window are painted into pictures.
//
// Invariants after every action: no exception escapes; no, no2 within 1..20
// and no2 <= no; the plot frame limits are finite; no text field, label,
// button or window title of a visible window, no text drawn on the canvas and
// no message box, nor a saved keep record, shows "nan" or "inf", or the
// largest single or double (what a refused number held at the end of its
// range reads as), unless the user typed it; every drawn coordinate is
// finite; the open flags of Module1 match the windows on screen; a save that
// reports no failure wrote its file, a save that failed said so; no Qt warning, whenever it is
// raised (during an action, between two, after the last one) and on whatever thread. A failure (or
// a crash, an abort, a sanitizer report, a hang) prints the seed, the action count and the last 20
// actions with the state of Module1, so that the run can be replayed exactly.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

class FakePlatform;

namespace robustness {

struct DriverSettings
{
    std::uint64_t seed = 1;
    // Folder for the files that Save plot and Keep write (must exist).
    QString folder;
    // An action, with its paints, that runs longer than this is a hang: the
    // report is printed and the process ends.
    int hangSeconds = 120;
    // How to replay a failing run, printed with the report ("%1" = seed,
    // "%2" = number of actions up to the failing one).
    QString replayHint;
};

// What a run reached, so that tests can see that the driver still gets
// everywhere as windows are added.
struct Coverage
{
    std::map<QString, long> actions; // action kind -> times run
    std::set<QString> menuItems; // menu items triggered (enabled)
    std::set<QString> windows; // floating windows acted in
    std::set<QString> fields; // "Window.Field" typed into
    std::set<QString> buttons; // "Window.Button" clicked
};

class RandomDriver
{
public:
    static constexpr int remembered = 20;

    RandomDriver(FakePlatform &fake, const DriverSettings &settings);
    ~RandomDriver();
    RandomDriver(const RandomDriver &) = delete;
    RandomDriver &operator=(const RandomDriver &) = delete;

    // One random action and the checks after it. False when an invariant
    // failed; report() then tells what and how to replay it.
    bool step();
    // Up to count actions, then finish(); stops at the first failure.
    bool run(long count);
    // After the last action: runs the pending events and fails on a Qt
    // warning raised since that action's checks.
    bool finish();

    long actionsDone() const;
    // The failed invariant, empty while none failed.
    QString failure() const;
    // Goes on after a failure (a person hunting faults in a long run); the
    // state is whatever the failing action left.
    void clearFailure();
    // The failure, the seed, the last actions and the state of Module1.
    QString report() const;
    // The last (up to 20) actions, oldest first.
    QStringList lastActions() const;
    // Every action so far (for reproducibility checks); kept only when asked.
    void keepLog(bool on);
    const QStringList &log() const;
    const Coverage &coverage() const;
    // Distinct Qt warnings that the run allowed (see the allow-list).
    QStringList allowedWarnings() const;

    class Impl;

private:
    std::unique_ptr<Impl> d;
};

// The application in its start state for a run: prepareSession() of
// support/session.h, which the GUI test fixture uses too.

// Whether a Qt warning is the platform's own chatter, which no run fails on.
bool allowedWarning(const QString &text);

// The hostile texts the driver types (besides random numbers).
const QStringList &hostileTexts();

// The state of Module1 that a report prints: plot type, series bookkeeping,
// the inputs of every series in the overlay set and the frame limits.
QString module1Snapshot();

} // namespace robustness
