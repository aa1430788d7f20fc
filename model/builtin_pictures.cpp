#include "model/builtin_pictures.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kalmor {

namespace {

constexpr Colour kInk = 0;

struct Vertex {
    double x;
    double y;
};

// Even-odd crossing test, used for the star's outline (not convex).
template <std::size_t N>
bool insidePolygon(const std::array<Vertex, N>& poly, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// A regular five-pointed star of outer radius r with one point straight up.
std::array<Vertex, 10> starOutline(double cx, double cy, double r)
{
    // Inner corners lie where the star's edges cross: r * sin 18 / sin 126.
    const double inner = r * std::sin(std::numbers::pi / 10) / std::sin(7 * std::numbers::pi / 10);
    std::array<Vertex, 10> v {};
    for (int k = 0; k < 10; ++k) {
        const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const double radius = k % 2 == 0 ? r : inner;
        v[k] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    return v;
}

} // namespace

Bitmap triangleUnderlinePicture()
{
    constexpr int w = 50, h = 20;
    Bitmap picture(w, h, PixelDepth::Mono1);
    // Pixel centres inside the triangle with apex half a pixel above the top
    // row's middle and base through the bottom row's centres, widened by half
    // a pixel at the base so its corner pixels are ink:
    //   |x - (w - 1)/2| <= ((w - 1)/2) * (y + 1/2) / (h - 1/2), times 2(2h - 1).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((2 * h - 1) * std::abs(2 * x - (w - 1)) <= (w - 1) * (2 * y + 1))
                picture.setPixel(x, y, kInk);
    return picture;
}

Bitmap centreEmblemPicture()
{
    constexpr int size = 125;
    constexpr int c = size / 2;  // the centre pixel
    Bitmap picture(size, size, PixelDepth::Mono1);
    const std::array<Vertex, 10> star = starOutline(c, c, 44.0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Ring edges lie on half pixels (radii doubled here) so that the
            // rings come out round, without one-pixel nubs on the axes.
            const int d2 = 4 * ((x - c) * (x - c) + (y - c) * (y - c));
            auto inRing = [d2](int inner2, int outer2) { return d2 >= inner2 * inner2 && d2 <= outer2 * outer2; };
            if (inRing(111, 123) || inRing(99, 105) || insidePolygon(star, x, y))
                picture.setPixel(x, y, kInk);
        }
    }
    return picture;
}

} // namespace kalmor
