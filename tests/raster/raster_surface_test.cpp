/*
 * Tests Bitmap on its own. A new bitmap is white, reads outside its bounds give kNoColour, and
 * writes outside are dropped without Qt warnings. The tests also cover what resize does, how each
 * depth stores a colour and reads it back, how QImages are adopted by format, how conversion
 * between depths works, and that copies are independent.
 */
#include "raster/raster_surface.h"

#include "raster_test_support.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace kalmor;
using namespace kalmor::testing;

// Runs each TEST_P once for every depth in kAllDepths.
class BitmapDepth : public ::testing::TestWithParam<PixelDepth> {};

INSTANTIATE_TEST_SUITE_P(AllDepths, BitmapDepth, ::testing::ValuesIn(kAllDepths));

TEST_P(BitmapDepth, StartsWhiteAndKeepsBlackAndWhiteExactly)
{
    Bitmap b(9, 3, GetParam());  // 9 columns: a mask row spills into a second byte
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b.depth(), GetParam());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(b.pixel(x, y), kWhite) << x << "," << y;
    // Ink in the first and last pixels, with checks that their neighbours stay white, shows that
    // one mask bit is written without touching the bits beside it.
    b.setPixel(8, 2, 0);
    b.setPixel(0, 0, 0);
    EXPECT_EQ(b.pixel(8, 2), 0u);
    EXPECT_EQ(b.pixel(0, 0), 0u);
    EXPECT_EQ(b.pixel(7, 2), kWhite);
    EXPECT_EQ(b.pixel(1, 0), kWhite);
}

TEST_P(BitmapDepth, OutsideReadsAllBitsSetAndOutsideWritesAreIgnoredSilently)
{
    // Installs a handler that counts every message above info level, and puts the previous handler
    // back when it goes out of scope.
    WarningCounter warnings;
    Bitmap b(4, 3, GetParam());
    b.fill(0);
    const QPoint outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {-100000, 100000}};
    for (QPoint p : outside) {
        EXPECT_EQ(b.pixel(p.x(), p.y()), kNoColour) << p.x() << "," << p.y();
        b.setPixel(p.x(), p.y(), kWhite);
    }
    // After fill(0), the white writes outside the bounds must leave every pixel black.
    EXPECT_EQ(picture(b), picture({"####", "####", "####"}));
    EXPECT_EQ(Bitmap().pixel(0, 0), kNoColour);
    EXPECT_EQ(warnings.count(), 0);
}

TEST_P(BitmapDepth, ResizeGivesWhiteContentsAndKeepsTheDepth)
{
    Bitmap b(2, 2, GetParam());
    b.fill(0);
    // After resize, nothing of the black contents is left: all 5 x 4 pixels are white.
    b.resize(5, 4);
    EXPECT_EQ(b.depth(), GetParam());
    EXPECT_EQ(picture(b), picture({".....", ".....", ".....", "....."}));
}

TEST(Bitmap, SixteenBitPixelsKeepTheTopBitsAndWidenOnRead)
{
    // 16-bit pixels keep 5, 6 and 5 top bits and copy them into the low bits when read. For
    // example, 128 is 10000 in 5 bits and reads back as 10000100 = 132, and as 6 bits it reads
    // back as 10000010 = 130.
    struct Case {
        Colour written, read;
    } cases[] = {
        {rgb(253, 253, 253), kWhite},              // the render background reads as white
        {rgb(248, 252, 248), kWhite},              // smallest values with all stored bits set
        {rgb(247, 251, 247), rgb(247, 251, 247)},  // one stored step below white
        {rgb(7, 3, 7), 0},                         // below the lowest stored step
        {rgb(8, 4, 8), rgb(8, 4, 8)},
        {rgb(128, 128, 128), rgb(132, 130, 132)},  // top bits copied into the low bits
        {rgb(255, 0, 0), rgb(255, 0, 0)},          // channels stay in their places
        {rgb(0, 0, 255), rgb(0, 0, 255)},
    };
    Bitmap b(1, 1, PixelDepth::Rgb565);
    for (const Case& c : cases) {
        b.setPixel(0, 0, c.written);
        EXPECT_EQ(b.pixel(0, 0), c.read) << std::hex << c.written;
    }
    b.fill(rgb(253, 253, 253));
    EXPECT_EQ(b.pixel(0, 0), kWhite);
}

TEST(Bitmap, MaskPixelsTakeTheNearerOfBlackAndWhite)
{
    Bitmap b(1, 1, PixelDepth::Mono1);
    // Pixels whose channels add up to 383 or more read as white. Pure red adds up to 255, so it
    // reads as black.
    struct Case {
        Colour written, read;
    } cases[] = {
        {rgb(128, 128, 127), kWhite},  // r + g + b = 383
        {rgb(127, 128, 127), 0},       // r + g + b = 382
        {rgb(255, 0, 0), 0},
        {rgb(253, 253, 253), kWhite},
    };
    for (const Case& c : cases) {
        b.setPixel(0, 0, c.written);
        EXPECT_EQ(b.pixel(0, 0), c.read) << std::hex << c.written;
    }
}

TEST(Bitmap, ThirtyTwoBitPixelsKeepEveryColourAndTheChannelOrder)
{
    Bitmap b(1, 1, PixelDepth::Rgb32);
    b.setPixel(0, 0, rgb(1, 2, 3));
    EXPECT_EQ(b.pixel(0, 0), rgb(1, 2, 3));
    // The stored QImage holds the same channels in Qt's order.
    EXPECT_EQ(b.image().pixel(0, 0), qRgb(1, 2, 3));
}

TEST(Bitmap, AdoptsImagesByFormatAndReadsMasksAsDrawn)
{
    // A mask whose colour table says index 0 is white must still read as drawn.
    QImage inverted(3, 1, QImage::Format_MonoLSB);
    // Index 1 is black in this table, so the pixels set to index 1 must read as ink.
    inverted.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    inverted.setPixel(0, 0, 1);
    inverted.setPixel(1, 0, 0);
    inverted.setPixel(2, 0, 1);
    const Bitmap mask(inverted);
    EXPECT_EQ(mask.depth(), PixelDepth::Mono1);
    EXPECT_EQ(picture(mask), picture({"#.#"}));

    QImage rgb16(1, 1, QImage::Format_RGB16);
    rgb16.fill(QColor(253, 253, 253));
    EXPECT_EQ(Bitmap(rgb16).depth(), PixelDepth::Rgb565);
    EXPECT_EQ(Bitmap(rgb16).pixel(0, 0), kWhite);

    QImage argb(1, 1, QImage::Format_ARGB32);
    // The alpha of 0 is dropped, and the colour channels are kept.
    argb.fill(qRgba(10, 20, 30, 0));
    EXPECT_EQ(Bitmap(argb).depth(), PixelDepth::Rgb32);
    EXPECT_EQ(Bitmap(argb).pixel(0, 0), rgb(10, 20, 30));
}

TEST(Bitmap, ConversionGoesThroughTheColoursRead)
{
    Bitmap b(3, 1, PixelDepth::Rgb32);
    b.setPixel(0, 0, rgb(253, 253, 253));
    b.setPixel(1, 0, rgb(100, 100, 100));
    b.setPixel(2, 0, rgb(200, 200, 200));
    // Each pixel goes through the colour it reads as: 759 and 600 are at least 383, so they become
    // white, and 300 becomes black.
    const Bitmap mask = b.convertedTo(PixelDepth::Mono1);
    EXPECT_EQ(picture(mask), picture({".#."}));
    const Bitmap seal = b.convertedTo(PixelDepth::Rgb565);
    EXPECT_EQ(seal.pixel(0, 0), kWhite);
    // A 16-bit pixel widened to 32 bits keeps exactly the colour it read as.
    EXPECT_EQ(seal.convertedTo(PixelDepth::Rgb32).pixel(2, 0), seal.pixel(2, 0));
}

TEST(Bitmap, CopiesAreIndependent)
{
    Bitmap a(2, 1, PixelDepth::Rgb565);
    // Writing to the copy must leave the original white.
    Bitmap b = a;
    b.setPixel(0, 0, 0);
    EXPECT_EQ(a.pixel(0, 0), kWhite);
    EXPECT_EQ(b.pixel(0, 0), 0u);
}
