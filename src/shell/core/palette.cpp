// The three colour palettes of the plots.

#include "shell/core/palette.h"

#include <array>
#include <cstddef>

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

} // namespace

Rgb paletteRow(int k, int r)
{
    return palettes.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(r));
}

Rgb paletteEntry(int k, int e, bool listed)
{
    return paletteRow(k, listed ? e : paletteSize - 1 - e);
}

} // namespace zorva
