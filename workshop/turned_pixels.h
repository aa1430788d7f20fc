#pragma once

// What the plain rotation and its trail share: the turn of every whole
// degree, the rounding of a turned position, and placing a source pixel
// there. The small functions are always inlined, so that the AVX2 builds of
// the loops that call them (avx2_path.h) get them built the same way.

#include "workshop/transform_image.h"

#include <QtGlobal>

#include <array>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kalmor::turning {

struct Turn {
    double cos;
    double sin;
};

// Cosine and sine of every whole degree -360 .. 360, index degree + 360.
// The plain rotation reads the same entries, so a trail ends exactly where
// the rotation without one puts the seal.
inline const std::array<Turn, 2 * kMaxRotationDegrees + 1>& turnTable()
{
    static const auto table = [] {
        constexpr double kPi = 3.14159265358979323846;
        std::array<Turn, 2 * kMaxRotationDegrees + 1> t {};
        for (int k = -kMaxRotationDegrees; k <= kMaxRotationDegrees; ++k) {
            const double theta = double(k) * kPi / 180.0;
            t[std::size_t(k + kMaxRotationDegrees)] = {std::cos(theta), std::sin(theta)};
        }
        return t;
    }();
    return table;
}

// Nearest integer with halves to the even neighbour, as the processor rounds
// by default; std::lround would send halves away from zero.
[[gnu::always_inline]] inline int roundHalfEven(double v)
{
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return int(std::nearbyint(v));
#endif
}

// Stored pixels: 5-6-5 bits or 0xFFRRGGBB. Stored white is all ones in both,
// and equal stored values are equal colours, so the white test and the
// right-neighbour test compare stored values.
template <typename Px>
inline constexpr Px kStoredWhite = Px(~Px(0));

// The source laid out column by column (w columns of h pixels) and the
// target, already white, that the turned pixels land on.
template <typename Px>
struct TurnedImage {
    const Px* source;
    uchar* bits;
    qsizetype stride;
    int w;
    int h;
};

// Puts p at (nx, ny), and at (nx + 1, ny) as well for a twin (a pixel whose
// right neighbour has its colour); whatever falls outside is lost.
template <typename Px>
[[gnu::always_inline]] inline void place(const TurnedImage<Px>& image, int nx, int ny, Px p, bool twin)
{
    if (unsigned(ny) >= unsigned(image.h))
        return;
    Px* target = reinterpret_cast<Px*>(image.bits + ny * image.stride);
    if (twin && unsigned(nx + 1) < unsigned(image.w))
        target[nx + 1] = p;
    if (unsigned(nx) < unsigned(image.w))
        target[nx] = p;
}

} // namespace kalmor::turning
