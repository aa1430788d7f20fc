// Stretched copies, masks and ellipse stacks keep their working rows on
// each thread from one call to the next. What a call draws must not depend
// on what the calls before it left there: every drawing, made after each
// of the others on one thread, is what it is on a thread of its own.

#include "raster_test_support.h"

#include "raster/ellipse_stack.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// Ink, white and other colours spread unevenly, so that a pixel taken from
// the wrong place shows.
Bitmap uneven(int w, int h, PixelDepth depth)
{
    Bitmap b(w, h, depth);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, (x * 7 + y * 3 + x * y) % 5 < 2 ? Colour(0) : (x + y) % 7 == 0 ? kRed : kWhite);
    return b;
}

// A ground whose every pixel tells whether a drawing touched it.
Bitmap ground(int w, int h, PixelDepth depth)
{
    Bitmap b(w, h, depth);
    b.fill(rgb(0, 0, 255));
    return b;
}

Bitmap stacked(int side, PixelDepth depth, const std::vector<StackedEllipse>& stack)
{
    Bitmap b = ground(side, side, depth);
    fillEllipseStack(b, stack.data(), int(stack.size()));
    return b;
}

struct Drawing {
    const char* name;
    std::function<Bitmap()> draw;
};

TEST(KeptBuffers, EveryDrawingIsTheSameWhateverTheThreadDrewBefore)
{
    const Colour ink = rgb(0, 40, 170);
    const Drawing drawings[] = {
        {"wide reducing copy", [] {
             Bitmap b = ground(300, 30, PixelDepth::Rgb565);
             stretchCopy(b, QRect(-4, 2, 310, 25), uneven(700, 61, PixelDepth::Rgb32), QRect(3, 0, 690, 61));
             return b;
         }},
        {"narrow enlarging copy", [] {
             Bitmap b = ground(40, 40, PixelDepth::Rgb32);
             stretchCopy(b, QRect(1, 1, 37, 33), uneven(9, 7, PixelDepth::Mono1), QRect(0, 0, 9, 7));
             return b;
         }},
        {"large mask", [=] {
             Bitmap b = ground(260, 260, PixelDepth::Rgb565);
             stretchMask(b, QRect(10, -7, 250, 240), uneven(97, 90, PixelDepth::Mono1), ink);
             return b;
         }},
        {"small mask", [=] {
             Bitmap b = ground(30, 20, PixelDepth::Mono1);
             stretchMask(b, QRect(2, 3, 25, 15), uneven(11, 4, PixelDepth::Rgb565), 0);
             return b;
         }},
        {"ring of many ellipses", [=] {
             return stacked(300, PixelDepth::Rgb565,
                            {{5, 5, 295, 290, ink}, {9, 9, 291, 286, kWhite}, {13, 13, 287, 282, ink},
                             {15, 15, 285, 280, kWhite}, {100, 90, 200, 210, kRed}});
         }},
        {"two small ellipses", [=] {
             return stacked(31, PixelDepth::Rgb32, {{2, 3, 29, 27, ink}, {6, 6, 25, 24, kWhite}});
         }},
        {"ellipses on a mask", [] {
             return stacked(50, PixelDepth::Mono1, {{-10, 5, 45, 60, 0}, {8, 8, 30, 30, kWhite}});
         }},
    };

    std::vector<Bitmap> alone;
    for (const Drawing& d : drawings)
        std::thread([&] { alone.push_back(d.draw()); }).join();

    std::thread([&] {
        for (const Drawing& before : drawings) {
            for (std::size_t i = 0; i < std::size(drawings); ++i) {
                before.draw();
                const Bitmap after = drawings[i].draw();
                EXPECT_TRUE(after.image() == alone[i].image())
                    << drawings[i].name << " after " << before.name;
            }
        }
    }).join();
}

} // namespace
} // namespace kalmor
