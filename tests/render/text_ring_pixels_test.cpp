#include "text_ring_support.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;

// Pixel straight below the centre, radiusMm from it (25 pixels per mm).
Colour belowCentre(const Bitmap& b, double radiusMm)
{
    return b.pixel(500, 500 + int(radiusMm * 25));
}

// A ring of two characters near the top, natural length, with 0.4 mm indents.
RingScene topRing(RichLine line)
{
    RingScene scene;
    scene.doc.design.autoDistribute = false;
    TextLineStyle& style = scene.doc.design.lineStyles[1];
    style.topIndent = 0.4;
    style.bottomIndent = 0.4;
    scene.doc.upperLines = ringText({std::move(line)});
    return scene;
}

TEST(TextRingPixels, InvertedRingIsASolidBandWithWhiteCharacters)
{
    RingScene scene = topRing(ringLine(QStringLiteral("ОО"), 15, kRed));
    scene.doc.design.lineStyles[1].inverted = 1;
    scene.run();

    // The band covers the ring and both indents, 0..3.8 mm in from the
    // outline at 19 mm, in the first character's colour; it moves no inset.
    EXPECT_EQ(belowCentre(scene.target, 19.2), kBackground);
    EXPECT_EQ(belowCentre(scene.target, 18.8), kRed);
    EXPECT_EQ(belowCentre(scene.target, 15.4), kRed);
    EXPECT_EQ(belowCentre(scene.target, 15.0), kWhite);
    EXPECT_NEAR(scene.state.currentInset, 3.8, 1e-9);

    // The characters at the top are white holes in the band, and nothing of
    // them is drawn in their own colour outside it.
    int white = 0;
    for (int y = 500 - 470; y <= 500 - 385; ++y)
        for (int x = 440; x <= 560; ++x)
            white += scene.target.pixel(x, y) == kWhite;
    EXPECT_GT(white, 100);
}

TEST(TextRingPixels, MinimalIndentBandTakesTheFirstCharactersHeight)
{
    for (bool minimal : {false, true}) {
        const RichLine line = changedAt(ringLine(QStringLiteral("ОО"), 10, kRed),  // 2 mm
                                        1, [](CharFormat& f) { f.sizePt = 20; });  // 4 mm
        RingScene scene = topRing(line);
        scene.doc.design.minimalIndent = minimal;
        scene.doc.design.lineStyles[1].inverted = 1;
        scene.run();
        // Band 2.8 mm wide with minimal indent (first character), else 4.8 mm.
        SCOPED_TRACE(minimal);
        EXPECT_EQ(belowCentre(scene.target, 16.4), kRed);
        EXPECT_EQ(belowCentre(scene.target, 15.6), minimal ? kWhite : kRed);
        EXPECT_NEAR(scene.state.currentInset, minimal ? 2.8 : 4.8, 1e-9);
    }
}

TEST(TextRingPixels, UnderlineFollowsTheRingAndTakesItsWidth)
{
    RingScene scene = topRing(ringLine(QStringLiteral("ОО"), 15, kRed));
    TextLineStyle& style = scene.doc.design.lineStyles[1];
    style.underline.width = 0.4;
    style.underlineColor = kGreen;
    scene.run();
    // Ring 0.4..3.4 mm, bottom indent to 3.8, underline 3.8..4.2.
    EXPECT_EQ(belowCentre(scene.target, 19.0 - 4.0), kGreen);
    EXPECT_EQ(belowCentre(scene.target, 19.0 - 3.6), kBackground);
    EXPECT_NEAR(scene.state.currentInset, 4.2, 1e-9);
    // Characters in their own colour near the top, outside the underline.
    int red = 0;
    for (int y = 500 - 470; y <= 500 - 385; ++y)
        for (int x = 440; x <= 560; ++x)
            red += scene.target.pixel(x, y) == kRed;
    EXPECT_GT(red, 100);
}

} // namespace
} // namespace kalmor
