#include "render/picture_mask.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

Bitmap onePixel(Colour c, PixelDepth depth = PixelDepth::Rgb32)
{
    Bitmap b(1, 1, depth);
    b.setPixel(0, 0, c);
    return b;
}

TEST(PictureMask, AnyChannelAtOrBelowTheThresholdIsInk)
{
    struct Case {
        int r, g, b;
        int threshold;
        bool ink;
    };
    const Case cases[] = {
        {200, 100, 220, 128, true},   // green alone is dark enough
        {200, 200, 200, 128, false},
        {128, 255, 255, 128, true},   // at the threshold counts
        {129, 129, 129, 128, false},
        {255, 255, 127, 128, true},   // blue alone
        {255, 0, 0, 1, true},         // pure red is ink at any threshold
        {1, 255, 255, 1, true},
        {2, 2, 2, 1, false},
        {254, 254, 254, 255, true},   // slider at 0: everything is ink
        {255, 255, 255, 255, true},
        {0, 0, 0, 0, true},
        {1, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        const Bitmap mask = uncolor(onePixel(rgb(c.r, c.g, c.b)), std::uint8_t(c.threshold));
        EXPECT_EQ(mask.pixel(0, 0), c.ink ? Colour(0) : kWhite)
            << "(" << c.r << ", " << c.g << ", " << c.b << ") at " << c.threshold;
    }
}

TEST(PictureMask, KeepsTheSizeAndMakesAMonochromeMask)
{
    // A grey ramp across, so the threshold cuts the picture at a known column.
    Bitmap picture(256, 3, PixelDepth::Rgb32);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 3; ++y)
            picture.setPixel(x, y, rgb(x, x, x));

    const Bitmap mask = uncolor(picture, kDefaultMaskThreshold);
    ASSERT_EQ(mask.width(), 256);
    ASSERT_EQ(mask.height(), 3);
    EXPECT_EQ(mask.depth(), PixelDepth::Mono1);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(mask.pixel(128, y), Colour(0));
        EXPECT_EQ(mask.pixel(129, y), kWhite);
    }

    const Bitmap solid = uncolor(picture, 255);
    for (int x = 0; x < 256; x += 51)
        EXPECT_EQ(solid.pixel(x, 1), Colour(0)) << x;
}

TEST(PictureMask, ReadsEveryDepthAsItReadsBack)
{
    // A 16-bit pixel widens on read: stored red 0b10000 reads as 132, above 128.
    EXPECT_EQ(uncolor(onePixel(rgb(128, 255, 255), PixelDepth::Rgb565), 128).pixel(0, 0), kWhite);
    EXPECT_EQ(uncolor(onePixel(rgb(120, 255, 255), PixelDepth::Rgb565), 128).pixel(0, 0), Colour(0));
    EXPECT_EQ(uncolor(onePixel(0, PixelDepth::Mono1), 0).pixel(0, 0), Colour(0));
    EXPECT_EQ(uncolor(onePixel(kWhite, PixelDepth::Mono1), 254).pixel(0, 0), kWhite);
}

TEST(PictureMask, NullPictureGivesNullMask)
{
    EXPECT_TRUE(uncolor(Bitmap(), 128).isNull());
}

} // namespace
} // namespace kalmor
