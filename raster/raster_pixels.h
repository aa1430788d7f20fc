#pragma once

// Stored pixel values of the three bitmap depths, for the raster surface's own
// inner loops. A stored value is what a colour becomes in a depth: the index
// 0 (black) or 1 (white) of a mask, the 5-6-5 bits, or 0xFFRRGGBB. Equal stored
// values are equal colours, and AND on stored values is AND on the colours read
// back (the 16-bit widening only copies bits), so comparisons and merges work on
// stored values without converting every pixel.

#include "raster/raster_surface.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kalmor::raster {

using Stored = std::uint32_t;

// Products of two pixel coordinates can exceed 64 bits before they are divided down.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

struct MonoPixels {
    // Nearer of black and white by RGB distance: white exactly when r + g + b > 382.5.
    static Stored encode(Colour c) { return redOf(c) + greenOf(c) + blueOf(c) > 382 ? 1u : 0u; }
    static Colour decode(Stored v) { return v ? kWhite : Colour(0); }
    static Stored get(const uchar* line, int x) { return (line[x >> 3] >> (7 - (x & 7))) & 1u; }
    static void set(uchar* line, int x, Stored v)
    {
        const uchar bit = uchar(0x80u >> (x & 7));
        if (v)
            line[x >> 3] |= bit;
        else
            line[x >> 3] &= uchar(~bit);
    }
};

struct Rgb565Pixels {
    static Stored encode(Colour c)
    {
        return Stored((redOf(c) >> 3) << 11 | (greenOf(c) >> 2) << 5 | (blueOf(c) >> 3));
    }
    static Colour decode(Stored v)
    {
        const int r = int(v >> 11) & 31, g = int(v >> 5) & 63, b = int(v) & 31;
        return rgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
    }
    static Stored get(const uchar* line, int x) { return reinterpret_cast<const quint16*>(line)[x]; }
    static void set(uchar* line, int x, Stored v) { reinterpret_cast<quint16*>(line)[x] = quint16(v); }
};

struct Rgb32Pixels {
    static Stored encode(Colour c)
    {
        return 0xFF000000u | Stored(redOf(c)) << 16 | Stored(greenOf(c)) << 8 | Stored(blueOf(c));
    }
    static Colour decode(Stored v) { return rgb(int(v >> 16), int(v >> 8), int(v)); }
    static Stored get(const uchar* line, int x) { return reinterpret_cast<const quint32*>(line)[x]; }
    static void set(uchar* line, int x, Stored v) { reinterpret_cast<quint32*>(line)[x] = v; }
};

// Runs f with the pixel traits of the depth, so loops inside f are specialised
// per depth instead of switching per pixel.
template <class F>
decltype(auto) withPixels(PixelDepth depth, F&& f)
{
    switch (depth) {
    case PixelDepth::Mono1:
        return f(MonoPixels{});
    case PixelDepth::Rgb565:
        return f(Rgb565Pixels{});
    case PixelDepth::Rgb32:
        break;
    }
    return f(Rgb32Pixels{});
}

inline Stored encode(PixelDepth depth, Colour c)
{
    return withPixels(depth, [c](auto px) { return px.encode(c); });
}

inline Colour decode(PixelDepth depth, Stored v)
{
    return withPixels(depth, [v](auto px) { return px.decode(v); });
}

// Sets count pixels of 16 or 32 bits from p on, eight bytes to a store: left
// to itself the compiler keeps a per-pixel loop scalar, and the filled
// ellipses of a large image are rows of thousands of pixels.
template <class T>
void fillPixels(uchar* p, int count, T v)
{
    constexpr int perWord = int(sizeof(std::uint64_t) / sizeof(T));
    std::uint64_t word = 0;
    for (int i = 0; i < perWord; ++i)
        word = word << (8 * sizeof(T)) | v;
    int i = 0;
    for (; i + perWord <= count; i += perWord)
        std::memcpy(p + i * sizeof(T), &word, sizeof word);
    for (; i < count; ++i)
        std::memcpy(p + i * sizeof(T), &v, sizeof v);
}

// Sets x0..x1 (inclusive, already clipped) of one row to a stored value.
template <class Px>
void fillRow(uchar* line, int x0, int x1, Stored v)
{
    if constexpr (std::is_same_v<Px, MonoPixels>) {
        // Whole bytes in the middle, single bits at the ragged ends.
        while (x0 <= x1 && (x0 & 7) != 0)
            Px::set(line, x0++, v);
        while (x1 >= x0 && (x1 & 7) != 7)
            Px::set(line, x1--, v);
        if (x0 <= x1)
            std::memset(line + (x0 >> 3), v ? 0xFF : 0x00, size_t((x1 - x0 + 1) >> 3));
    } else if constexpr (std::is_same_v<Px, Rgb565Pixels>) {
        fillPixels<quint16>(line + 2 * x0, x1 - x0 + 1, quint16(v));
    } else {
        fillPixels<quint32>(line + 4 * x0, x1 - x0 + 1, quint32(v));
    }
}

// Sets x0..x1 of row y to colour c, clipped to the bitmap.
void fillSpan(Bitmap& bitmap, int y, long long x0, long long x1, Colour c);

// Draws the line a-b in colour c, one pixel wide; the end point b only when
// withEnd is set. Only the part inside the bitmap is walked, so far-away end
// points cost nothing.
void drawLine(Bitmap& bitmap, QPoint a, QPoint b, Colour c, bool withEnd);

} // namespace kalmor::raster
