// Plot frame: frame coordinates (u, v) to surface pixels, and the tick length.

#include "plot/core/frame.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using zorva::PlotFrame;

// The main window's canvas at its opening size on screen, 1024 × 768: bord 38.
PlotFrame screen1024()
{
    PlotFrame f;
    f.canvaswidth = 1024;
    f.canvasheight = 768;
    f.bord = 38;
    return f;
}

TEST(PlotFrame, MapsThe1024x768SurfaceAndDoesNotClamp)
{
    const PlotFrame f = screen1024();
    // Frame from x 76 to 986 (margins 2·38 and 1·38), y 47.5 to 711 (1.25·38 and 1.5·38).
    struct Case
    {
        float uv;
        float x, y;
    };
    const Case cases[] = {
        {0.0f, 76.0f, 47.5f},       {1.0f, 986.0f, 711.0f},     {0.5f, 531.0f, 379.25f},
        {1.25f, 1213.5f, 876.875f}, {-0.5f, -379.0f, -284.25f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uv);
        EXPECT_FLOAT_EQ(f.x(c.uv), c.x);
        EXPECT_FLOAT_EQ(f.y(c.uv), c.y);
    }
}

TEST(PlotFrame, WiderRightMarginsKeepTheLeftMargin)
{
    // ibord 4: right margin 2·bord; ibord 5: right margin 3·bord.
    for (const auto &[ibord, right] : {std::pair {3, 986.0f}, {4, 948.0f}, {5, 910.0f}}) {
        PlotFrame f = screen1024();
        f.ibord = ibord;
        SCOPED_TRACE(ibord);
        EXPECT_FLOAT_EQ(f.x(0.0f), 76.0f);
        EXPECT_FLOAT_EQ(f.x(1.0f), right);
        EXPECT_FLOAT_EQ(1024.0f - f.x(1.0f), static_cast<float>((ibord - 2) * 38));
    }
}

TEST(PlotFrame, PortraitPageAndShiftedFrame)
{
    // A portrait page of 600 × 800 pixels prints into a canvas 400 high: bord 20.
    PlotFrame page;
    page.canvaswidth = 600;
    page.canvasheight = 400;
    page.bord = 20;
    EXPECT_FLOAT_EQ(page.x(0.0f), 40.0f);
    EXPECT_FLOAT_EQ(page.x(1.0f), 600.0f - 20.0f);
    EXPECT_FLOAT_EQ(page.y(0.0f), 25.0f);
    EXPECT_FLOAT_EQ(page.y(1.0f), 370.0f);

    // The split layout moves the frame by (x0, y0) and draws it 3 border units shorter.
    PlotFrame lower = screen1024();
    lower.x0 = 512.0f;
    lower.y0 = 384.0f;
    lower.ybord = 3.0f;
    EXPECT_FLOAT_EQ(lower.x(0.0f), 588.0f);
    EXPECT_FLOAT_EQ(lower.y(0.0f), 47.5f + 384.0f);
    EXPECT_FLOAT_EQ(lower.y(1.0f), 47.5f + 384.0f + (768.0f - 114.0f));

    // A surface under 20 pixels has no border: the frame fills it.
    PlotFrame tiny;
    tiny.canvaswidth = 19;
    tiny.canvasheight = 12;
    EXPECT_FLOAT_EQ(tiny.x(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(tiny.x(1.0f), 19.0f);
    EXPECT_FLOAT_EQ(tiny.y(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(tiny.y(1.0f), 12.0f);
}

TEST(PlotFrame, MappingIsRoundedOnceFromDoublePrecision)
{
    // A huge picture where rounding every single precision step would land a
    // quarter pixel off: 0.25 + 2·bord + 0.125·(width − 3·bord) = 4 125 000.375
    // exactly, which rounds (to even) to 4 125 000.5 as a float.
    PlotFrame f;
    f.canvaswidth = 20'000'001;
    f.canvasheight = 20'000'001;
    f.bord = 1'000'000;
    f.x0 = 0.25f;
    EXPECT_EQ(f.x(0.125f), 4125000.5f);
}

TEST(PlotFrame, TickLengthIsTheWholePartOfFiveTimesTheScale)
{
    const std::pair<float, std::int64_t> cases[] = {
        {1.0f, 5}, // screen
        {12.0f, 60}, // landscape page
        {8.0f, 40}, // portrait page
        {0.5f, 2}, // picture saved at one half
        {3.0f, 15},
        {0.0f, 0},
        {-1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto &[pf, length] : cases) {
        EXPECT_EQ(zorva::tickLength(pf), length) << "pf " << pf;
    }
}

class FrameModuleTest : public GuiTest
{ };

TEST_F(FrameModuleTest, XwAndYhFollowTheSharedState)
{
    // The shell sizes the frame from the main window's 1024 × 768 canvas.
    ASSERT_EQ(Module1.canvaswidth, 1024);
    ASSERT_EQ(Module1.canvasheight, 768);
    EXPECT_FLOAT_EQ(Module1.xw(0.0f), 76.0f);
    EXPECT_FLOAT_EQ(Module1.xw(1.0f), 986.0f);
    EXPECT_FLOAT_EQ(Module1.yh(0.0f), 47.5f);
    EXPECT_FLOAT_EQ(Module1.yh(1.0f), 711.0f);
    EXPECT_FLOAT_EQ(Module1.xw(0.5f), 531.0f);
    EXPECT_FLOAT_EQ(Module1.yh(0.5f), 379.25f);

    // A plot routine's wider right margin and a printed page are read at each call.
    Module1.ibord = 5;
    EXPECT_FLOAT_EQ(Module1.xw(1.0f), 910.0f);
    Module1.canvaswidth = 600;
    Module1.canvasheight = 400;
    Module1.bord = 20;
    Module1.ibord = 3;
    EXPECT_FLOAT_EQ(Module1.xw(0.0f), 40.0f);
    EXPECT_FLOAT_EQ(Module1.yh(1.0f), 370.0f);
}

} // namespace
