#pragma once

// Fixture of the GUI tests that set up a desk of monitors on the fake
// platform (its screens, each available whole) and start the pH titration
// on the first of them, as a lecturer who began the program on a laptop
// with a monitor beside it; TearDown gives the tests after it the fake
// platform's one screen back, and the windows laid out for it.

#include "support/gui_test.h"

#include <QRect>
#include <vector>

class WindowKa;

class DeskTest : public GuiTest
{
protected:
    void TearDown() override;

    // The fake platform's screens become `monitors`, each available whole;
    // no window hears of it.
    void setMonitors(const std::vector<QRect> &monitors);

    // A session begun on the first of `monitors` (setMonitors): the main
    // window at its top left corner and laid out for it, as it would be had
    // the program started there, then the pH titration chosen and its example
    // pressed. The acid window, or nullptr where it did not open.
    WindowKa *titrationOnTheFirst(const std::vector<QRect> &monitors);
};
