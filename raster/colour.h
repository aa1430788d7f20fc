#pragma once

#include <cstdint>

namespace kalmor {

// A design colour: 0x00BBGGRR, red in the low byte. In every colour a layer
// draws with, 0 stands for the seal's ink colour.
using Colour = std::uint32_t;

inline constexpr Colour kWhite = 0xFFFFFF;       // empty and transparent in all raster work
inline constexpr Colour kBackground = 0xFDFDFD;  // what a render clears to
inline constexpr Colour kNoColour = 0xFFFFFFFF;  // read outside a bitmap

constexpr Colour rgb(int r, int g, int b)
{
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}
constexpr int redOf(Colour c) { return int(c & 0xFF); }
constexpr int greenOf(Colour c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return int((c >> 16) & 0xFF); }

// A layer colour with 0 meaning "the ink".
constexpr Colour inkOr(Colour c, Colour ink) { return c == 0 ? ink : c; }

// Channel-wise complement, used as caption colour on colour panels.
constexpr Colour complementOf(Colour c) { return rgb(255 - redOf(c), 255 - greenOf(c), 255 - blueOf(c)); }

} // namespace kalmor
