#pragma once

// Plain arithmetic of the option windows (plot title, preferences, colour
// palettes, indicator range, activity corrections), kept free of Qt so that it
// can be tested on its own. Positions and sizes are in screen pixels.

#include <array>
#include <cstdint>

namespace zorva {

// ---- Placement -----------------------------------------------------------------

// Top edge that puts the window's bottom edge level with the main window's.
// Used as computed, without limits.
int bottomLevelTop(int mainTop, int mainHeight, int ownHeight);

// Top edge of the colour palettes window, which stands directly above the
// preferences window: mainTop + mainHeight - preferencesHeight - ownHeight
// when that is 1 or more, otherwise mainTop.
int aboveTop(int mainTop, int mainHeight, int preferencesHeight, int ownHeight);

// ---- Plot title window ------------------------------------------------------------

// Plot family index of the title of plot type code itype: 0 acid-base (1-10),
// 1 metal-ligand (11-19), 2 master ion (21, 22, 25-28), 3 redox (31-39),
// 4 precipitation (23, 24); -1 for every other code (no title).
int titleFamily(std::int64_t itype);

// Family index of the data note the title window shows: the title family, or
// 0 for codes outside the families.
int noteFamily(std::int64_t itype);

// Height of the title window: 100, and 25 for each row below the title that
// the plot type uncovers: 125 for codes 11 and 12 (the "Complexation" row),
// 150 for 13-19 (both extra rows).
int titleWindowHeight(std::int64_t itype);

// ---- Preferences window -------------------------------------------------------------

// Values written by the radio sets for the button of index i.
constexpr int lineThicknessFor(int index)
{
    return index + 1;
}
constexpr int fontOffsetFor(int index)
{
    return 2 * index - 4;
}

// Radio buttons selected at open from the shared settings, each kept to an
// existing button of its set.
int lineThicknessIndex(std::int64_t linethickness); // linethickness - 1, 0..4
int fontOffsetIndex(std::int64_t ifont); // whole part of ifont * 0.5 + 2, 0..4
int resolutionIndex(std::int64_t ires); // ires, 0..4
int savingSizeIndex(std::int64_t ipf); // ipf, 0..5

struct WindowSize
{
    int width;
    int height;
};

// Rows of the window-size popup, in order.
inline constexpr int windowSizeRows = 6;
WindowSize windowSizeOfRow(int row);
// Row of the popup for a main window of this width: 640 -> 0, 1200 -> 2,
// 1440 -> 3, 1280 -> 4, 1920 -> 5, any other width (1024 included) -> 1.
int windowSizeRowForWidth(int width);

// ---- Colour palettes -----------------------------------------------------------------

// Whether a swatch's number reads better in white than in near-black
// (&h010101): the text colour with the higher contrast ratio against the
// swatch, judged by relative luminance of the sRGB channels 0..255.
bool whiteNumberOn(int r, int g, int b);
// Contrast ratio (1..21) of two sRGB colours, lighter luminance + 0.05 over
// darker + 0.05.
double contrastRatio(int r1, int g1, int b1, int r2, int g2, int b2);

// ---- Indicator range -----------------------------------------------------------------

struct IndicatorCaptions
{
    const char *quantity; // caption of the field
    const char *range; // half-width of the band
};

// Captions of the indicator window for plot type code itype; nullptr texts
// for codes without an indicator band (the captions stay as they are).
IndicatorCaptions indicatorCaptions(std::int64_t itype);

} // namespace zorva
