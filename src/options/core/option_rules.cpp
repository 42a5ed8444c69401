#include "options/core/option_rules.h"

#include "plot/core/fractions.h"

#include <algorithm>
#include <cmath>

namespace zorva {

namespace {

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

} // namespace zorva
