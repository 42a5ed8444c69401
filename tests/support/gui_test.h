#pragma once

// Fixture of the GUI tests: the fake platform, a freshly reset Module1, the main
// window at its opening size (a 1024 × 768 canvas) with no floating window open and no check mark
// set. TearDown closes every floating window the test left open; a fixture's own TearDown undoes
// only what it set up beyond that.

#include "support/fake_platform.h"

#include <gtest/gtest.h>

class QLineEdit;

class GuiTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the pending events (deferred paints, queued messages).
    static void processEvents();
    // Paints the main window's canvas now and returns how many paints ran.
    static int paintNow();
    // Chooses a menu item as the user would; when it was the checked type item
    // (which would switch the type off), chooses it once more.
    static void chooseItem(const char *item);
    // Replaces a field's text by keystrokes, as a user would type it.
    static void type(QLineEdit *field, const QString &text);
    // Types a field's text and presses Return, then runs the pending events.
    static void enter(QLineEdit *field, const QString &text);

    FakePlatform fake;
};
