#include "options/core/option_rules.h"

#include "plot/core/fractions.h"

#include <algorithm>
#include <cmath>

namespace zorva {

namespace {

constexpr std::array<std::array<Rgb, paletteSize>, paletteCount> palettes = {{
    // 0: the default dark palette
    {{{128, 128, 128},
      {0, 128, 0},
      {0, 0, 255},
      {255, 0, 0},
      {128, 0, 128},
      {0, 77, 77},
      {0, 230, 0},
      {102, 102, 0},
      {0, 0, 128},
      {128, 0, 0},
      {255, 225, 0},
      {255, 165, 0},
      {255, 128, 80},
      {128, 128, 255},
      {255, 0, 255},
      {219, 195, 163}}},
    // 1: muted qualitative colours and pale grey, then six vibrant ones
    {{{51, 34, 136},
      {136, 204, 238},
      {68, 170, 153},
      {17, 119, 51},
      {153, 153, 51},
      {221, 204, 119},
      {204, 102, 119},
      {136, 34, 85},
      {170, 68, 153},
      {221, 221, 221},
      {20, 119, 187},
      {51, 187, 238},
      {0, 153, 136},
      {238, 119, 51},
      {204, 51, 17},
      {238, 51, 119}}},
    // 2: the discrete rainbow, from dark red to pale purple
    {{{114, 25, 14},
      {220, 5, 12},
      {232, 96, 28},
      {241, 147, 45},
      {246, 193, 65},
      {247, 240, 86},
      {202, 224, 171},
      {144, 201, 135},
      {78, 178, 101},
      {123, 175, 222},
      {82, 137, 199},
      {25, 101, 176},
      {136, 46, 114},
      {170, 111, 158},
      {186, 141, 180},
      {209, 187, 215}}},
}};

constexpr std::array<WindowSize, windowSizeRows> windowSizes = {{
    {640, 480},
    {1024, 768},
    {1200, 800},
    {1440, 900},
    {1280, 720},
    {1920, 1080},
}};

int clampIndex(std::int64_t i, int last)
{
    return static_cast<int>(std::clamp<std::int64_t>(i, 0, last));
}

} // namespace

int besideMainLeft(int mainLeft, int mainWidth, int ownWidth, int screenWidth)
{
    const std::int64_t right = static_cast<std::int64_t>(mainLeft) + mainWidth;
    const std::int64_t fit = static_cast<std::int64_t>(screenWidth) - ownWidth;
    return static_cast<int>(std::min(right, fit));
}

int bottomLevelTop(int mainTop, int mainHeight, int ownHeight)
{
    return static_cast<int>(static_cast<std::int64_t>(mainTop) + mainHeight - ownHeight);
}

int aboveTop(int mainTop, int mainHeight, int preferencesHeight, int ownHeight)
{
    const std::int64_t t
        = static_cast<std::int64_t>(mainTop) + mainHeight - preferencesHeight - ownHeight;
    return t >= 1 ? static_cast<int>(t) : mainTop;
}

int titleFamily(std::int64_t itype)
{
    if (itype >= 1 && itype <= 10) {
        return 0;
    }
    if (itype >= 11 && itype <= 19) {
        return 1;
    }
    if (itype == 21 || itype == 22 || (itype >= 25 && itype <= 28)) {
        return 2;
    }
    if (itype >= 31 && itype <= 39) {
        return 3;
    }
    if (itype == 23 || itype == 24) {
        return 4;
    }
    return -1;
}

int noteFamily(std::int64_t itype)
{
    return std::max(titleFamily(itype), 0);
}

int titleWindowHeight(std::int64_t itype)
{
    if (itype == 11 || itype == 12) {
        return 125;
    }
    if (itype >= 13 && itype <= 19) {
        return 150;
    }
    return 100;
}

int lineThicknessIndex(std::int64_t linethickness)
{
    return clampIndex(linethickness - 1, 4);
}

int fontOffsetIndex(std::int64_t ifont)
{
    // Whole part (towards zero) of ifont * 0.5 + 2.
    const double i = std::trunc(static_cast<double>(ifont) * 0.5 + 2.0);
    return static_cast<int>(std::clamp(i, 0.0, 4.0));
}

int resolutionIndex(std::int64_t ires)
{
    return clampIndex(ires, 4);
}

int savingSizeIndex(std::int64_t ipf)
{
    return clampIndex(ipf, 5);
}

WindowSize windowSizeOfRow(int row)
{
    return windowSizes.at(static_cast<std::size_t>(std::clamp(row, 0, windowSizeRows - 1)));
}

int windowSizeRowForWidth(int width)
{
    switch (width) {
    case 640:
        return 0;
    case 1200:
        return 2;
    case 1440:
        return 3;
    case 1280:
        return 4;
    case 1920:
        return 5;
    default:
        return 1;
    }
}

Rgb paletteRow(int k, int r)
{
    return palettes.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(r));
}

Rgb paletteEntry(int k, int e, bool listed)
{
    return paletteRow(k, listed ? e : paletteSize - 1 - e);
}

IndicatorCaptions indicatorCaptions(std::int64_t itype)
{
    switch (itype) {
    case 3:
    case 4:
    case 9:
    case 10:
        return {"Indicator pH", "range = \u00b11 p-units"};
    case 13:
    case 14:
    case 19:
        return {"Indicator pM", "range = \u00b11 p-units"};
    case 23:
    case 24:
        return {"Indicator pX", "range = \u00b11 p-units"};
    case 33:
    case 34:
        // The band is +-0.05916 V; the caption rounds it.
        return {"Indicator E", "range = \u00b10.06 volts"};
    default:
        return {nullptr, nullptr};
    }
}

IonicStrengthCheck checkIonicStrength(float I)
{
    if (std::isnan(I) || I < 0.0f) {
        return IonicStrengthCheck::Negative;
    }
    if (!std::isfinite(I)) {
        return IonicStrengthCheck::TooLarge;
    }
    const ActivityCoefficients f = daviesCoefficients(I);
    for (const float c : f) {
        if (!std::isfinite(c)) {
            return IonicStrengthCheck::TooLarge;
        }
    }
    if (!std::isfinite(correctedKw(f[1]))) {
        return IonicStrengthCheck::TooLarge;
    }
    return static_cast<double>(I) > daviesLimit ? IonicStrengthCheck::AboveLimit
                                                : IonicStrengthCheck::Ok;
}

double correctedKw(float f1)
{
    const double f = f1;
    return 1e-14 / (f * f);
}

} // namespace zorva
