#include "raster/raster_average.h"
#include "raster/raster_surface.h"

#include <gtest/gtest.h>

using namespace kalmor;

namespace {

// Enlarging repeats each pixel; a 32-bit source is averaged after its
// conversion to 16 bits, into a destination of either colour depth.
TEST(AverageCopy, EnlargesByRepeatingAndTakesEveryDepth)
{
    Bitmap src(2, 2, PixelDepth::Rgb32);
    src.setPixel(0, 0, 0);
    src.setPixel(1, 0, rgb(255, 0, 0));
    src.setPixel(0, 1, rgb(0, 0, 255));
    for (const PixelDepth depth : {PixelDepth::Rgb32, PixelDepth::Rgb565}) {
        Bitmap dst(4, 4, depth);
        averageCopy(dst, src);
        EXPECT_EQ(dst.pixel(1, 1), 0u);
        EXPECT_EQ(dst.pixel(2, 0), rgb(255, 0, 0));
        EXPECT_EQ(dst.pixel(3, 1), rgb(255, 0, 0));
        EXPECT_EQ(dst.pixel(0, 3), rgb(0, 0, 255));
        EXPECT_EQ(dst.pixel(3, 3), kWhite);
    }
}

// Reducing, runs of unequal length each take the mean of their own pixels:
// 5 columns into 2 are runs of 2 and 3.
TEST(AverageCopy, EachDestinationPixelIsTheMeanOfItsOwnRun)
{
    Bitmap src(5, 1, PixelDepth::Rgb565);
    src.setPixel(0, 0, 0);               // run 0..1: one of two black
    src.setPixel(2, 0, rgb(0, 0, 255));  // run 2..4: one of three blue
    Bitmap dst(2, 1, PixelDepth::Rgb32);
    averageCopy(dst, src);
    EXPECT_EQ(dst.pixel(0, 0), rgb(128, 128, 128));
    EXPECT_EQ(dst.pixel(1, 0), rgb(170, 170, 255));
}

// More rows to a destination pixel than one pass of column sums holds.
TEST(AverageCopy, TallRunsAreSummedInPasses)
{
    Bitmap src(9, 100, PixelDepth::Rgb565);  // 9 columns: one past a vector step
    for (int y = 0; y < 100; y += 4)
        for (int x = 0; x < 9; ++x)
            src.setPixel(x, y, 0);
    Bitmap dst(1, 1, PixelDepth::Rgb32);
    averageCopy(dst, src);
    EXPECT_EQ(dst.pixel(0, 0), rgb(191, 191, 191));  // a quarter ink
}

} // namespace
