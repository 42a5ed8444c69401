#pragma once

// The three colour palettes of the plots, 16 colours each, as red, green and
// blue components 0..255. Start-up writes palette 0; the colour window writes
// any of them, listed or mirrored.

namespace zorva {

struct Rgb
{
    int r, g, b;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr int paletteCount = 3;
inline constexpr int paletteSize = 16;

// Row r (0..15) of palette k (0 default dark, 1 qualitative, 2 discrete).
Rgb paletteRow(int k, int r);

// Colour of table entry e after palette k was written in listed order
// (entry e = row e) or mirrored (entry e = row 15 - e).
Rgb paletteEntry(int k, int e, bool listed);

} // namespace zorva
