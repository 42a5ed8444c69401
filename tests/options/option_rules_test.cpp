// The plain arithmetic behind the option windows: placement, the title
// families, the preferences' radio values, the three palettes in both
// orders, the indicator captions and the ionic strengths the activity
// corrections accept.

#include "options/core/option_rules.h"
#include "plot/core/fractions.h"
#include "shell/core/palette.h"
#include "shell/core/screen_geometry.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zorva;

TEST(OptionRules, PlacementBesideAndAboveTheMainWindow)
{
    // Right of the main window, or flush with the screen's right edge.
    EXPECT_EQ(besideMainLeft(0, 1024, 275, 1440), 1024);
    EXPECT_EQ(besideMainLeft(0, 1024, 275, 1200), 925);
    EXPECT_EQ(besideMainLeft(100, 1024, 500, 1920), 1124);
    EXPECT_EQ(besideMainLeft(100, 1024, 500, 1280), 780);
    // Bottom edges level, used as computed.
    EXPECT_EQ(bottomLevelTop(50, 768, 390), 428);
    EXPECT_EQ(bottomLevelTop(0, 300, 390), -90);
    // Colours above the preferences: left 1024, top 78 for a main window at
    // top 50 and 768 high; a negative top becomes the main window's top.
    EXPECT_EQ(aboveTop(50, 768, 390, 350), 78);
    EXPECT_EQ(aboveTop(0, 700, 390, 350), 0);
    EXPECT_EQ(aboveTop(30, 770, 390, 350), 60);
    EXPECT_EQ(aboveTop(20, 721, 390, 350), 1);
    EXPECT_EQ(aboveTop(20, 720, 390, 350), 20);
}

TEST(OptionRules, TitleFamiliesAndWindowHeights)
{
    struct Case
    {
        std::int64_t itype;
        int title, note, height;
    };
    const Case cases[] = {
        {1, 0, 0, 100},   {10, 0, 0, 100},  {11, 1, 1, 125},  {12, 1, 1, 125},  {13, 1, 1, 150},
        {19, 1, 1, 150},  {21, 2, 2, 100},  {22, 2, 2, 100},  {25, 2, 2, 100},  {28, 2, 2, 100},
        {23, 4, 4, 100},  {24, 4, 4, 100},  {31, 3, 3, 100},  {39, 3, 3, 100},  {0, -1, 0, 100},
        {20, -1, 0, 100}, {29, -1, 0, 100}, {30, -1, 0, 100}, {40, -1, 0, 100}, {51, -1, 0, 100},
        {60, -1, 0, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itype);
        EXPECT_EQ(titleFamily(c.itype), c.title);
        EXPECT_EQ(noteFamily(c.itype), c.note);
        EXPECT_EQ(titleWindowHeight(c.itype), c.height);
    }
}

TEST(OptionRules, PreferenceIndexesRoundTrip)
{
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(lineThicknessIndex(lineThicknessFor(i)), i);
        EXPECT_EQ(fontOffsetIndex(fontOffsetFor(i)), i);
        EXPECT_EQ(resolutionIndex(i), i);
    }
    EXPECT_EQ(fontOffsetFor(0), -4);
    EXPECT_EQ(fontOffsetFor(4), 4);
    // An offset between the buttons goes to the button towards zero.
    EXPECT_EQ(fontOffsetIndex(-3), 0); // trunc(0.5)
    EXPECT_EQ(fontOffsetIndex(3), 3); // trunc(3.5)
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(savingSizeIndex(i), i);
    }
    // Values no button holds still select an existing button.
    EXPECT_EQ(lineThicknessIndex(9), 4);
    EXPECT_EQ(fontOffsetIndex(-40), 0);
    EXPECT_EQ(savingSizeIndex(-1), 0);

    const int widths[] = {640, 1024, 1200, 1440, 1280, 1920};
    for (int row = 0; row < windowSizeRows; ++row) {
        EXPECT_EQ(windowSizeOfRow(row).width, widths[row]);
        EXPECT_EQ(windowSizeRowForWidth(widths[row]), row);
    }
    EXPECT_EQ(windowSizeOfRow(5).height, 1080);
    EXPECT_EQ(windowSizeOfRow(4).height, 720);
    EXPECT_EQ(windowSizeRowForWidth(1000), 1);
    EXPECT_EQ(windowSizeRowForWidth(0), 1);
}

TEST(OptionRules, PalettesInBothOrders)
{
    // Entries by palette and index, listed and mirrored.
    struct Case
    {
        int palette, entry;
        bool listed;
        Rgb colour;
    };
    const Case cases[] = {
        {0, 0, true, {128, 128, 128}},  {0, 15, true, {219, 195, 163}},
        {0, 0, false, {219, 195, 163}}, {0, 15, false, {128, 128, 128}},
        {1, 0, true, {51, 34, 136}},    {1, 15, true, {238, 51, 119}},
        {1, 0, false, {238, 51, 119}},  {1, 15, false, {51, 34, 136}},
        {1, 10, true, {20, 119, 187}},  {2, 0, true, {114, 25, 14}},
        {2, 15, true, {209, 187, 215}}, {2, 0, false, {209, 187, 215}},
        {0, 10, true, {255, 225, 0}},   {2, 7, false, {78, 178, 101}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.palette << " " << c.entry << " " << c.listed);
        EXPECT_EQ(paletteEntry(c.palette, c.entry, c.listed), c.colour);
    }
    // Mirroring is a reversal: entry e mirrored is row 15 - e, for every row.
    for (int k = 0; k < paletteCount; ++k) {
        for (int e = 0; e < paletteSize; ++e) {
            EXPECT_EQ(paletteEntry(k, e, false), paletteRow(k, 15 - e));
        }
    }
}

TEST(OptionRules, IndicatorCaptionsByPlotType)
{
    for (std::int64_t t : {3, 4, 9, 10}) {
        EXPECT_STREQ(indicatorCaptions(t).quantity, "Indicator pH");
        EXPECT_STREQ(indicatorCaptions(t).range, "range = \u00b11 p-units");
    }
    for (std::int64_t t : {13, 14, 19}) {
        EXPECT_STREQ(indicatorCaptions(t).quantity, "Indicator pM");
    }
    for (std::int64_t t : {23, 24}) {
        EXPECT_STREQ(indicatorCaptions(t).quantity, "Indicator pX");
    }
    for (std::int64_t t : {33, 34}) {
        EXPECT_STREQ(indicatorCaptions(t).quantity, "Indicator E");
        EXPECT_STREQ(indicatorCaptions(t).range, "range = \u00b10.06 volts");
    }
    for (std::int64_t t : {0, 1, 2, 11, 21, 35, 60}) {
        EXPECT_EQ(indicatorCaptions(t).quantity, nullptr);
        EXPECT_EQ(indicatorCaptions(t).range, nullptr);
    }
}

TEST(OptionRules, DaviesValuesAtATenthMolar)
{
    // Textbook values of the Davies equation (A = 0.51, with the 0.15 I term)
    // at I = 0.1 mol/L, and the corrected water constant.
    const ActivityCoefficients f = daviesCoefficients(0.1f);
    EXPECT_FLOAT_EQ(f[0], 1.0f);
    EXPECT_NEAR(f[1], 0.7807, 5e-4);
    EXPECT_NEAR(f[2], 0.3714, 5e-4);
    EXPECT_NEAR(f[3], 0.1077, 5e-4);
    EXPECT_NEAR(correctedKw(f[1]) / 1e-14, 1.641, 2e-3);
    // Kw = 1e-14 / f1^2 in double precision.
    EXPECT_DOUBLE_EQ(correctedKw(0.5f), 4e-14);
    EXPECT_DOUBLE_EQ(correctedKw(1.0f), 1e-14);
}

TEST(OptionRules, IonicStrengthsTheCalculatorAccepts)
{
    struct Case
    {
        float I;
        IonicStrengthCheck expected;
    };
    const Case cases[] = {
        {0.0f, IonicStrengthCheck::Ok},
        {0.1f, IonicStrengthCheck::Ok},
        {0.5f, IonicStrengthCheck::Ok},
        {std::nextafter(0.5f, 1.0f), IonicStrengthCheck::AboveLimit},
        {3.0f, IonicStrengthCheck::AboveLimit},
        {-1e-7f, IonicStrengthCheck::Negative},
        {-0.1f, IonicStrengthCheck::Negative},
        {std::nanf(""), IonicStrengthCheck::Negative},
        {10.0f, IonicStrengthCheck::TooLarge},
        {1e30f, IonicStrengthCheck::TooLarge},
        {INFINITY, IonicStrengthCheck::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.I);
        EXPECT_EQ(checkIonicStrength(c.I), c.expected);
    }

    // The refusal starts exactly where a coefficient (charge 10 first) stops
    // being a finite Single: below it every one is finite, above it not.
    float lo = 1.0f;
    float hi = 10.0f;
    for (int step = 0; step < 40; ++step) {
        const float mid = lo + (hi - lo) / 2;
        (checkIonicStrength(mid) == IonicStrengthCheck::TooLarge ? hi : lo) = mid;
    }
    const ActivityCoefficients below = daviesCoefficients(lo);
    const ActivityCoefficients above = daviesCoefficients(hi);
    for (float c : below) {
        EXPECT_TRUE(std::isfinite(c));
    }
    EXPECT_FALSE(std::isfinite(above[10]));
    // log10 f10 = 100 (0.15 I - 0.51 sqrt(I) / (1 + sqrt(I))) reaches the
    // largest Single, 10^38.53, at I = 4.91.
    EXPECT_NEAR(lo, 4.91, 0.01);
}
