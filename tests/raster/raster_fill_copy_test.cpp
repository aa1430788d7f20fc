/*
 * Tests floodFill and stretchCopy. The fills must stay inside four-connected regions of the start
 * colour, stop at once when the brush would store as the region's colour, and ignore start points
 * outside the bitmap. The copies must merge ink when they reduce, repeat the nearest pixels when
 * they enlarge, clip to both bitmaps, and read pixels as they were before the copy when the source
 * and destination are the same bitmap. Results are compared as ASCII pictures at several depths.
 */
#include "raster/raster_surface.h"

#include "raster_test_support.h"

#include <gtest/gtest.h>

using namespace kalmor;
using namespace kalmor::testing;

namespace {

constexpr Colour kBlue = rgb(0, 0, 255);  // 'x' in the pictures

} // namespace

TEST(FloodFill, FillsTheFourConnectedRegionOfTheStartColourOnly)
{
    // The two rooms touch only diagonally at (3,2)-(4,3): the fill stays in the left one.
    const std::vector<std::string> rooms{
        "########",
        "#...#..#",
        "#...#..#",
        "#..#...#",
        "########",
    };
    for (PixelDepth depth : {PixelDepth::Rgb565, PixelDepth::Rgb32}) {
        Bitmap b = bitmapFromPicture(rooms, depth);
        Canvas c(b);
        c.brush = kRed;
        // The fill starts in the left room. Its colour reaches the right room only across a
        // diagonal, which four-connected filling does not follow.
        c.floodFill(1, 1);
        EXPECT_EQ(picture(b), picture({
                                  "########",
                                  "#ooo#..#",
                                  "#ooo#..#",
                                  "#oo#...#",
                                  "########",
                              }));
    }

    Bitmap mask = bitmapFromPicture(rooms, PixelDepth::Mono1);
    Canvas m(mask);
    m.brush = 0;
    // On a mask the black brush fills the right room, so it reads as '#' like the walls.
    m.floodFill(6, 3);
    EXPECT_EQ(picture(mask), picture({
                                 "########",
                                 "#...####",
                                 "#...####",
                                 "#..#####",
                                 "########",
                             }));
}

TEST(FloodFill, ReturnsAtOnceWhenTheBrushStoresAsTheRegionsColour)
{
    // The render background reads as white in a 16-bit image; filling it with
    // white or with anything that quantises to white changes nothing and ends.
    Bitmap b(50, 40, PixelDepth::Rgb565);
    b.fill(kBackground);
    b.setPixel(3, 3, 0);
    const QImage before = b.image().copy();
    Canvas c(b);
    // In 16 bits, 250 and 254 are at or above 248 and 252, the smallest values with every stored
    // bit set. So this brush stores as white, the same as the region.
    for (Colour brush : {kWhite, kBackground, rgb(250, 254, 250)}) {
        c.brush = brush;
        c.floodFill(10, 10);
        EXPECT_EQ(b.image(), before) << std::hex << brush;
    }

    Bitmap mask(8, 8, PixelDepth::Mono1);
    Canvas m(mask);
    // 200 + 200 + 200 = 600 is at least 383, so the brush stores as white on a mask that already
    // starts white.
    m.brush = rgb(200, 200, 200);  // stores as white
    m.floodFill(0, 0);
    EXPECT_EQ(mask.pixel(7, 7), kWhite);
}

TEST(FloodFill, FillsAWholeLargeImageAndIgnoresStartsOutside)
{
    Bitmap b(1000, 1000, PixelDepth::Rgb565);
    Canvas c(b);
    c.brush = kRed;
    // Both points lie just outside the 1000 x 1000 bitmap, so both fills are ignored and the
    // centre stays white.
    c.floodFill(-1, 500);
    c.floodFill(500, 1000);
    EXPECT_EQ(b.pixel(500, 500), kWhite);
    // The whole white image is one region of a million pixels, so all four corners must turn red.
    c.floodFill(500, 500);
    for (QPoint p : {QPoint(0, 0), QPoint(999, 0), QPoint(0, 999), QPoint(999, 999), QPoint(500, 500)})
        EXPECT_EQ(b.pixel(p.x(), p.y()), kRed);
}

TEST(StretchCopy, ReducingKeepsOnePixelInkLinesInEveryDepth)
{
    for (PixelDepth depth : kAllDepths) {
        Bitmap b = bitmapFromPicture({
                                         "...#....",
                                         "########",
                                         "...#....",
                                         "...#....",
                                     },
                                     depth);
        Bitmap half(4, 2, depth);
        // Each destination pixel merges a 2 x 2 block. Source row 1 is all ink, so the top row is
        // all ink. In the lower half only column 3 is ink, and it falls in destination column 1.
        stretchCopy(half, QRect(0, 0, 4, 2), b, QRect(0, 0, 8, 4));
        EXPECT_EQ(picture(half), picture({"####", ".#.."})) << int(depth);

        // 5 -> 2: the merged runs are 0..1 and 2..4; ink in the last column still shows.
        Bitmap five = bitmapFromPicture({"....#"}, depth);
        Bitmap two(2, 1, depth);
        stretchCopy(two, QRect(0, 0, 2, 1), five, QRect(0, 0, 5, 1));
        EXPECT_EQ(picture(two), picture({".#"})) << int(depth);
    }
}

TEST(StretchCopy, ReducingAndsTheColoursThatMerge)
{
    Bitmap b(4, 1, PixelDepth::Rgb565);
    b.setPixel(0, 0, rgb(255, 0, 0));
    b.setPixel(1, 0, rgb(0, 255, 0));
    b.setPixel(2, 0, rgb(255, 0, 0));
    b.setPixel(3, 0, rgb(253, 253, 253));
    Bitmap two(2, 1, PixelDepth::Rgb32);
    // Red and green share no bits, so their merge is black. rgb(253,253,253) stores as 16-bit
    // white, so merging it with red leaves red.
    stretchCopy(two, QRect(0, 0, 2, 1), b, QRect(0, 0, 4, 1));
    EXPECT_EQ(two.pixel(0, 0), 0u);
    EXPECT_EQ(two.pixel(1, 0), rgb(255, 0, 0));
}

TEST(StretchCopy, EnlargingRepeatsTheNearestPixels)
{
    const Bitmap src = bitmapFromPicture({"#o.", "..#"}, PixelDepth::Rgb32);
    Bitmap big(7, 4, PixelDepth::Rgb565);
    // Here 3 columns become 7: source columns 0, 1 and 2 take 2, 3 and 2 destination columns. The
    // two source rows become two rows each.
    stretchCopy(big, QRect(0, 0, 7, 4), src, QRect(0, 0, 3, 2));
    EXPECT_EQ(picture(big), picture({
                                "##ooo..",
                                "##ooo..",
                                ".....##",
                                ".....##",
                            }));
}

TEST(StretchCopy, ClipsToBothBitmapsAndCopiesWithinOneBitmap)
{
    const Bitmap src = bitmapFromPicture({"#o.#"}, PixelDepth::Rgb32);
    Bitmap dst(4, 1, PixelDepth::Rgb32);
    dst.fill(kBlue);
    // Destination columns -2..1 take source columns 0..3; only 0 and 1 are there.
    stretchCopy(dst, QRect(-2, 0, 4, 1), src, QRect(0, 0, 4, 1));
    EXPECT_EQ(picture(dst), picture({".#xx"}));

    // Source columns beyond the source take no part: the destination keeps its pixel.
    dst.fill(kBlue);
    // Source columns 2..5 are asked for, but only 2 and 3 exist. Destination columns 0..1 get '.#'
    // and columns 2..3 keep their blue.
    stretchCopy(dst, QRect(0, 0, 4, 1), src, QRect(2, 0, 4, 1));
    EXPECT_EQ(picture(dst), picture({".#xx"}));

    // Overlapping copy inside one bitmap reads the pixels as they were before it.
    Bitmap same = bitmapFromPicture({"#o.."}, PixelDepth::Rgb565);
    // "#o." is copied one column to the right. A copy that read pixels it had already written
    // would repeat the first pixel and give "###.".
    stretchCopy(same, QRect(1, 0, 3, 1), same, QRect(0, 0, 3, 1));
    EXPECT_EQ(picture(same), picture({"##o."}));

    // A zero-width destination changes nothing, even with a valid source.
    stretchCopy(same, QRect(0, 0, 0, 1), src, QRect(0, 0, 4, 1));
    EXPECT_EQ(picture(same), picture({"##o."}));
}
