// Placement of floating windows works on frames: the frame of the main window
// and the frame of the window being placed, whose decoration is estimated
// from the main window's until the window manager has decorated it.

#include "shell/core/screen_geometry.h"
#include "shell/floating_frames.h"
#include "shell/form_window.h"
#include "shell/input_window.h"

#include <gtest/gtest.h>

TEST(FramePlacement, FrameSizeOfAWindow)
{
    struct Case
    {
        const char *what;
        QSize content, measured;
        bool shown;
        QSize decoration, frame;
    };
    const Case cases[] = {
        {"not shown yet: content plus the main window's decoration",
         {370, 510},
         {370, 510},
         false,
         {2, 21},
         {372, 531}},
        {"shown, not decorated yet", {370, 510}, {370, 510}, true, {2, 21}, {372, 531}},
        {"shown and decorated: its own frame", {370, 510}, {374, 534}, true, {2, 21}, {374, 534}},
        {"no window manager: the content is the frame",
         {250, 80},
         {250, 80},
         true,
         {0, 0},
         {250, 80}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frameSizeFrom(c.content, c.measured, c.shown, c.decoration), c.frame);
    }
}

TEST(FramePlacement, BesideTheMainWindowFrameToFrame)
{
    // The main window's frame as a window manager puts it on a 1600 pixel
    // screen: left 288, 1026 wide (1024 content + 1 pixel borders), so its
    // right frame edge is at 1314. The acid-base window's content is 370 wide,
    // its frame 372.
    const int mainLeft = 288;
    const int mainWidth = 1026;
    const int own = frameSizeFrom({370, 510}, {370, 510}, false, {2, 21}).width();
    struct Case
    {
        int screen, left;
    };
    // Room enough: the frames meet edge to edge. Too little room: the frame
    // stands flush with the screen's right edge, all of it on the screen.
    for (const Case c : {Case {1920, 1314}, Case {1686, 1314}, Case {1600, 1228}}) {
        SCOPED_TRACE(c.screen);
        const int left = zorva::besideMainLeft(mainLeft, mainWidth, own, c.screen);
        EXPECT_EQ(left, c.left);
        EXPECT_LE(left + own, c.screen);
        EXPECT_GE(left, std::min(mainLeft + mainWidth, c.screen - own));
    }
}

TEST(FramePlacement, BesideTheMainWindowNeverPastTheScreensLeftEdge)
{
    // A window wider than the screen stands at the screen's left edge, its
    // left part (title bar, first fields) on the screen.
    struct Case
    {
        int mainLeft, mainWidth, own, screen, left;
    };
    const Case cases[] = {
        {0, 640, 752, 640, 0}, // a 750-pixel window on a 640-pixel screen
        {0, 1024, 752, 752, 0}, // exactly as wide: flush with both edges
        {0, 1024, 752, 753, 1}, // one pixel of room
        {-300, 400, 752, 700, 0}, // main window partly off the screen
        {-300, 250, 752, 1920, 0}, // main window right edge off the screen
        {100, 500, 752, 1920, 600}, // room enough: beside the main window
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(zorva::besideMainLeft(c.mainLeft, c.mainWidth, c.own, c.screen), c.left);
    }
}

TEST(FramePlacement, LeftOfARelatedWindowWithHalfABorderBetweenFrames)
{
    // Related frame at 900, own frame 372 wide, border unit 38: the right
    // frame edge lies 19 pixels left of the related window's frame.
    const int own = frameSizeFrom({370, 510}, {370, 510}, false, {2, 21}).width();
    const int left = InputWindow::leftOfRelated(900, own, 38, 0);
    EXPECT_EQ(left, 509);
    EXPECT_EQ(900 - (left + own), 19);
}

TEST(FramePlacement, LeftOfARelatedWindowNeverPastItsScreensLeftEdge)
{
    // The left edge of the main window's screen stops the window, wherever
    // that screen lies on the desktop: a monitor left of the primary one
    // lies at negative x, and the window stays on it instead of landing at
    // the primary's left edge (x = 0).
    struct Case
    {
        const char *what;
        int related, own, bord, screenLeft, left;
    };
    const Case cases[] = {
        {"primary, room to the left", 900, 372, 38, 0, 509},
        {"primary, no room: at its left edge", 300, 372, 38, 0, 0},
        {"left monitor, room to the left", -400, 372, 38, -1366, -791},
        {"left monitor, odd bord: the gap as on the primary, 19", -400, 372, 37, -1366, -791},
        {"primary, odd bord: the half pixel dropped, gap 19", 800, 370, 37, 0, 411},
        {"left monitor, no room: at its left edge", -1100, 372, 38, -1366, -1366},
        {"monitor right of the primary, no room", 2000, 372, 38, 1920, 1920},
        {"exactly at the edge", 410, 372, 38, 19, 19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InputWindow::leftOfRelated(c.related, c.own, c.bord, c.screenLeft), c.left);
    }
}
