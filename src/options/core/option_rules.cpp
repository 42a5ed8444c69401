// The plain arithmetic of the option windows: title, preferences, palettes, indicator range and
// activity corrections.

#include "options/core/option_rules.h"

#include "plot/core/fractions.h"
#include "shell/core/plot_types.h"

#include <algorithm>
#include <cmath>

namespace zorva {

namespace {

// Row order is tied to the case numbers in windowSizeRowForWidth: 1200 stands in row 2 here and
// returns 2 there. Change both together, and keep the widths distinct, since the height is not
// looked at.
constexpr std::array<WindowSize, windowSizeRows> windowSizes = {{
    {640, 480},
    {1024, 768},
    {1200, 800},
    {1440, 900},
    {1280, 720},
    {1920, 1080},
}};

// Clamps in 64 bits before narrowing: 4294967296 gives last, where a plain cast to int would wrap
// to 0.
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
    // With a main window at 100 and 800 high, heights of 300 and 650 give -50, so the result falls
    // back to 100.
    const std::int64_t t
        = static_cast<std::int64_t>(mainTop) + mainHeight - preferencesHeight - ownHeight;
    return t >= 1 ? static_cast<int>(t) : mainTop;
}

int titleFamily(std::int64_t itype)
{
    return plotType(itype).titleFamily;
}

int noteFamily(std::int64_t itype)
{
    return std::max(titleFamily(itype), 0);
}

int titleWindowHeight(std::int64_t itype)
{
    return 100 + 25 * plotType(itype).titleRows;
}

int lineThicknessIndex(std::int64_t linethickness)
{
    return clampIndex(linethickness - 1, 4);
}

int fontOffsetIndex(std::int64_t ifont)
{
    // Whole part (towards zero) of ifont * 0.5 + 2.
    const double i = std::trunc(static_cast<double>(ifont) * 0.5 + 2.0);
    // Clamped while still a double, because casting an out-of-range double to int is undefined. An
    // odd offset drops its half: 1 gives 2.5 and so index 2.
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
    // Tested before the family, because the family alone does not tell a titration from other
    // plots. Callers must expect null texts.
    if (!isTitration(itype)) {
        return {nullptr, nullptr};
    }
    switch (plotType(itype).family) {
    case PlotFamily::AcidBase:
        return {"Indicator pH", "range = \u00b11 p-units"};
    case PlotFamily::MetalLigand:
        return {"Indicator pM", "range = \u00b11 p-units"};
    case PlotFamily::Precipitation:
        return {"Indicator pX", "range = \u00b11 p-units"};
    case PlotFamily::Redox:
        // The band is +-0.05916 V; the caption rounds it.
        return {"Indicator E", "range = \u00b10.06 volts"};
    default:
        return {nullptr, nullptr};
    }
}

namespace {

// Relative luminance 0..1 of an sRGB colour with channels 0..255.
double luminance(int r, int g, int b)
{
    auto linear = [](int channel) {
        const double c = std::clamp(channel, 0, 255) / 255.0;
        // The two branches meet near channel 10: 10/255 = 0.039 takes the straight line, 11/255 =
        // 0.043 the power curve.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

} // namespace

double contrastRatio(int r1, int g1, int b1, int r2, int g2, int b2)
{
    const double a = luminance(r1, g1, b1);
    const double b = luminance(r2, g2, b2);
    // Taking max and min makes the order of the colours irrelevant. White on black gives 1.05 /
    // 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool whiteNumberOn(int r, int g, int b)
{
    // Grey 128 has a luminance near 0.216: about 3.9 against white and 5.3 against near-black, so
    // the result is false. A tie also gives false.
    return contrastRatio(r, g, b, 255, 255, 255) > contrastRatio(r, g, b, 1, 1, 1);
}

} // namespace zorva
