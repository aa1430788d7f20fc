#include "raster/raster_surface.h"

#include "raster_test_support.h"

#include <gtest/gtest.h>

using namespace kalmor;
using namespace kalmor::testing;

namespace {

constexpr Colour kBlue = rgb(0, 0, 255);  // 'x' in the pictures

Bitmap filled(int w, int h, PixelDepth depth, Colour c)
{
    Bitmap b(w, h, depth);
    b.fill(c);
    return b;
}

// What stretchMask must give: the mask scaled by stretchCopy into a white
// scratch the size of dst, then its black drawn in ink and its white left out.
Bitmap stencilledThroughAScratch(Bitmap dst, const QRect& dstRect, const Bitmap& mask, Colour ink)
{
    Bitmap scaled(dst.width(), dst.height(), PixelDepth::Rgb32);
    stretchCopy(scaled, dstRect, mask, QRect(0, 0, mask.width(), mask.height()));
    for (int y = 0; y < dst.height(); ++y) {
        for (int x = 0; x < dst.width(); ++x) {
            const Colour c = scaled.pixel(x, y) == 0 ? rgb(redOf(ink), greenOf(ink), blueOf(ink))
                                                     : scaled.pixel(x, y);
            if (c != kWhite)
                dst.setPixel(x, y, c);
        }
    }
    return dst;
}

// Ink and white spread unevenly, so that a column or row off by one shows.
Bitmap unevenMask(int w, int h, PixelDepth depth)
{
    Bitmap mask(w, h, depth);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.setPixel(x, y, (x * 7 + y * 3 + x * y) % 5 < 2 ? Colour(0) : (x + y) % 7 == 0 ? kRed : kWhite);
    return mask;
}

} // namespace

TEST(StretchMask, InkTakesTheColourWhiteKeepsTheTargetAndEdgesClip)
{
    const Bitmap diagonal = bitmapFromPicture({"#.", ".#"}, PixelDepth::Mono1);
    struct Case {
        const char* name;
        QRect dstRect;
        Colour ink;
        std::vector<std::string> drawn;  // on a blue 3 x 3 target
    };
    const Case cases[] = {
        // Scaled to 4 x 4 and shifted up and left by one: the first row and column fall off.
        {"negative offset", QRect(-1, -1, 4, 4), kRed, {"oxx", "xoo", "xoo"}},
        {"black ink", QRect(0, 0, 2, 2), 0, {"#xx", "x#x", "xxx"}},
        {"white ink draws nothing", QRect(0, 0, 3, 3), kWhite, {"xxx", "xxx", "xxx"}},
        // Only the top byte of the ink is set: it reads as black.
        {"ink beyond 24 bits", QRect(2, 2, 2, 2), 0x80000000u, {"xxx", "xxx", "xx#"}},
        {"larger than the target on every side", QRect(-2, -2, 8, 8), kRed, {"oox", "oox", "xxo"}},
        {"wholly outside", QRect(3, 0, 2, 2), kRed, {"xxx", "xxx", "xxx"}},
        {"empty", QRect(0, 0, 0, 3), kRed, {"xxx", "xxx", "xxx"}},
    };
    for (const Case& c : cases) {
        for (PixelDepth depth : {PixelDepth::Rgb565, PixelDepth::Rgb32}) {
            Bitmap target = filled(3, 3, depth, kBlue);
            stretchMask(target, c.dstRect, diagonal, c.ink);
            EXPECT_EQ(picture(target), picture(c.drawn)) << c.name << " depth " << int(depth);
        }
    }
}

TEST(StretchMask, ColourMasksLandAsTheyReadAndAMaskMayBeItsOwnTarget)
{
    // A 16-bit mask: the render background reads as white and leaves the
    // target, red lands as red, black takes the ink.
    Bitmap seal(3, 1, PixelDepth::Rgb565);
    seal.fill(kBackground);
    seal.setPixel(1, 0, 0);
    seal.setPixel(2, 0, kRed);
    Bitmap onto = filled(3, 1, PixelDepth::Rgb32, kBlue);
    stretchMask(onto, QRect(0, 0, 3, 1), seal, kWhite);
    EXPECT_EQ(picture(onto), picture({"xxo"}));

    // A mask laid on a mask brings only its ink.
    Bitmap mono = filled(4, 1, PixelDepth::Mono1, kWhite);
    stretchMask(mono, QRect(0, 0, 4, 1), bitmapFromPicture({"#..#"}, PixelDepth::Mono1), 0);
    EXPECT_EQ(picture(mono), picture({"#..#"}));

    // Drawn onto itself one row lower, the mask reads its rows as they were.
    Bitmap same = bitmapFromPicture({"#", "o", "."}, PixelDepth::Rgb32);
    stretchMask(same, QRect(0, 1, 1, 3), same, kBlue);
    EXPECT_EQ(picture(same), picture({"#", "x", "o"}));
}

TEST(StretchMask, GivesThePixelsOfStretchCopyThroughAScratch)
{
    struct Case {
        const char* name;
        QSize mask;
        QRect dstRect;
    };
    const Case cases[] = {
        {"enlarging by a fraction", {7, 5}, QRect(3, 2, 23, 17)},
        {"reducing by a fraction", {29, 31}, QRect(4, 1, 11, 13)},
        {"enlarging one axis, reducing the other", {6, 40}, QRect(0, 0, 25, 9)},
        {"one to one", {13, 11}, QRect(5, 6, 13, 11)},
        {"hanging over the top left", {9, 8}, QRect(-17, -11, 40, 35)},
        {"hanging over the bottom right", {40, 33}, QRect(14, 12, 27, 25)},
        {"larger than the target, reduced", {90, 70}, QRect(-30, -20, 85, 65)},
        {"a single mask pixel", {1, 1}, QRect(2, 3, 9, 4)},
    };
    for (const Case& c : cases) {
        for (PixelDepth maskDepth : kAllDepths) {
            const Bitmap mask = unevenMask(c.mask.width(), c.mask.height(), maskDepth);
            for (PixelDepth depth : kAllDepths) {
                for (Colour ink : {Colour(0), kBlue, kWhite}) {
                    Bitmap target = filled(24, 20, depth, kWhite);
                    Canvas canvas(target);
                    canvas.brush = kRed;
                    canvas.fillRect(QRect(0, 10, 24, 10));  // the lower half is not white
                    const Bitmap expected = stencilledThroughAScratch(target, c.dstRect, mask, ink);
                    stretchMask(target, c.dstRect, mask, ink);
                    EXPECT_EQ(target.image(), expected.image())
                        << c.name << ": mask depth " << int(maskDepth) << ", target depth "
                        << int(depth) << ", ink " << std::hex << ink;
                }
            }
        }
    }
}
