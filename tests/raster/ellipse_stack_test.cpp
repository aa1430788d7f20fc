#include "raster_test_support.h"

#include "raster/ellipse_stack.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// A ground of stripes in three colours, so that every pixel a stack paints,
// whitens or leaves alone shows in a comparison.
Bitmap stripes(int width, int height, PixelDepth depth)
{
    Bitmap b(width, height, depth);
    const Colour colours[] = {kRed, kWhite, rgb(10, 200, 30)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, colours[(x / 3 + y / 5) % 3]);
    return b;
}

// The pixels that differ, with the first one, for a readable failure.
std::string difference(const Bitmap& a, const Bitmap& b)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = " first at " + std::to_string(x) + ", " + std::to_string(y);
    return std::to_string(count) + " pixels differ" + first;
}

// A stack must give what drawing each ellipse over the last gives, for
// nested rings, rings out of order (a damaged band with a negative width),
// boxes beyond the target, boxes given corner-first the other way round,
// empty boxes, ellipses of a pixel or two, and one ellipse alone.
TEST(EllipseStack, PaintsWhatEachEllipseOverTheLastPaints)
{
    const Colour ink = rgb(0, 40, 170);
    struct Case {
        const char* name;
        std::vector<StackedEllipse> stack;
    };
    const Case cases[] = {
        {"frame: ink, white, ink, white",
         {{5, 6, 86, 66, ink}, {9, 10, 82, 62, kWhite}, {13, 14, 78, 58, ink}, {15, 16, 76, 56, kWhite}}},
        {"line without a gap", {{20, 20, 71, 51, ink}, {22, 22, 69, 49, kWhite}}},
        {"inner ellipse larger than the outer",
         {{30, 20, 61, 51, ink}, {25, 15, 66, 56, kWhite}, {34, 24, 57, 47, ink}}},
        {"beyond every edge", {{-40, -30, 131, 101, ink}, {-30, -20, 121, 91, kWhite}}},
        {"box corners swapped", {{86, 66, 5, 6, ink}, {76, 56, 15, 16, kWhite}}},
        {"empty boxes among them", {{10, 10, 10, 50, ink}, {20, 20, 71, 51, ink}, {30, 30, 60, 30, kWhite}}},
        {"a pixel or two", {{40, 30, 41, 31, ink}, {50, 30, 52, 33, ink}, {60, 30, 63, 31, kWhite}}},
        {"flat and thin", {{0, 35, 91, 38, ink}, {44, 0, 47, 71, kWhite}}},
        {"one ellipse", {{12, 3, 80, 70, ink}}},
        {"off the target", {{200, 200, 300, 260, ink}, {-90, -90, -10, -10, kWhite}}},
    };
    for (const PixelDepth depth : {PixelDepth::Rgb565, PixelDepth::Rgb32, PixelDepth::Mono1}) {
        for (const Case& c : cases) {
            Bitmap expected = stripes(91, 71, depth);
            Canvas canvas(expected);
            for (const StackedEllipse& e : c.stack) {
                canvas.brush = canvas.pen = e.colour;
                canvas.ellipse(e.left, e.top, e.right, e.bottom);
            }
            Bitmap stacked = stripes(91, 71, depth);

            fillEllipseStack(stacked, c.stack.data(), int(c.stack.size()));

            EXPECT_TRUE(stacked.image() == expected.image())
                << c.name << " at depth " << int(depth) << ": " << difference(stacked, expected);
        }
    }
}

// Runs that already hold their colour are only compared; a ground that is
// white but for a few pixels must still get those few whitened.
TEST(EllipseStack, WhitensAGroundThatIsWhiteButForAFewPixels)
{
    Bitmap target(60, 40, PixelDepth::Rgb565);
    for (const QPoint p : {QPoint(30, 20), QPoint(11, 20), QPoint(48, 20), QPoint(30, 3)})
        target.setPixel(p.x(), p.y(), 0);
    const StackedEllipse whiteDisc {10, 2, 50, 38, kWhite};

    fillEllipseStack(target, &whiteDisc, 1);

    EXPECT_EQ(picture(target), picture(Bitmap(60, 40, PixelDepth::Rgb565)));
}

} // namespace
} // namespace kalmor
