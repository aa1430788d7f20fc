#include "render/glyph_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kalmor {
namespace {

constexpr double kPi = std::numbers::pi;

// A 40 mm form over 40 pixels makes heightMm the cell height in pixels, and an
// advance of half the cell makes W half of it: heightMm 20 gives W = 10, H = 20.
struct FrameCase {
    const char* name;
    GlyphAnchor anchor;
    double angle;
    bool turned;
    int widthPct;
    int heightPct;
    double heightMm;
    double slantRatio;
    std::int64_t x0, y0, w, h, escapement;
};

const FrameCase kFrameCases[] = {
    {"bottom", GlyphAnchor::Bottom, 0, false, 100, 100, 20, 0, 95, 80, 10, 20, 0},
    {"top", GlyphAnchor::Top, 0, false, 100, 100, 20, 0, 95, 100, 10, 20, 0},
    {"middle", GlyphAnchor::Middle, 0, false, 100, 100, 20, 0, 95, 90, 10, 20, 0},
    {"top left", GlyphAnchor::TopLeft, 0, false, 100, 100, 20, 0, 100, 100, 10, 20, 0},
    // The baseline runs upward and the glyph's top points left.
    {"bottom at a quarter turn", GlyphAnchor::Bottom, kPi / 2, false, 100, 100, 20, 0, 80, 105, 10, 20, 900},
    // Turned: drawn half a turn round with the other anchor, in the same cell.
    {"bottom turned", GlyphAnchor::Bottom, 0, true, 100, 100, 20, 0, 105, 100, 10, 20, 1800},
    {"top turned", GlyphAnchor::Top, 0, true, 100, 100, 20, 0, 105, 120, 10, 20, 1800},
    {"middle turned", GlyphAnchor::Middle, 0, true, 100, 100, 20, 0, 105, 110, 10, 20, 1800},
    // W0 = 7: 7 * 50 div 100 truncates to 3; the half advance 1.5 rounds to even.
    {"half width truncates", GlyphAnchor::Top, 0, false, 50, 100, 14, 0, 98, 100, 3, 14, 0},
    {"double height", GlyphAnchor::Bottom, 0, false, 100, 200, 20, 0, 95, 60, 10, 40, 0},
    // The slant moves the origin r * H toward the glyph's top.
    {"slant at angle 0", GlyphAnchor::Bottom, 0, false, 100, 100, 20, 0.1, 95, 78, 10, 20, 0},
    {"slant at a quarter turn", GlyphAnchor::Bottom, kPi / 2, false, 100, 100, 20, 0.1, 78, 105, 10, 20, 900},
};

TEST(GlyphFrame, AnchorsTurningAndPercentagesPlaceTheCell)
{
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        GlyphPlacement p;
        p.anchor = c.anchor;
        p.angle = c.angle;
        p.turned = c.turned;
        p.widthPct = c.widthPct;
        p.heightPct = c.heightPct;
        p.x = 100;
        p.y = 100;
        p.imageSizePx = 40;
        const GlyphFrame f = glyphFrame(p, 40.0, c.heightMm, 500, 1000, c.slantRatio);
        EXPECT_EQ(f.x0, c.x0);
        EXPECT_EQ(f.y0, c.y0);
        EXPECT_EQ(f.w, c.w);
        EXPECT_EQ(f.h, c.h);
        EXPECT_EQ(f.escapement, c.escapement);
    }
}

TEST(GlyphFrame, StoredAnchorValuesOutsideTheThreeMeanTheOrigin)
{
    EXPECT_EQ(glyphAnchorFromInt(0), GlyphAnchor::Bottom);
    EXPECT_EQ(glyphAnchorFromInt(2), GlyphAnchor::Middle);
    EXPECT_EQ(glyphAnchorFromInt(3), GlyphAnchor::TopLeft);
    EXPECT_EQ(glyphAnchorFromInt(-1), GlyphAnchor::TopLeft);
    EXPECT_EQ(glyphAnchorFromInt(77), GlyphAnchor::TopLeft);
}

TEST(GlyphFrame, PixelsPerMillimetreIsARealQuotient)
{
    // 140 px over 40 mm is 3.5 px/mm: a 4 mm cell is 14 px, not 12.
    GlyphPlacement p;
    p.imageSizePx = 140;
    const GlyphFrame f = glyphFrame(p, 40.0, 4.0, 1000, 1000, 0);
    EXPECT_EQ(f.h0, 14);
    EXPECT_EQ(f.h, 14);
    EXPECT_EQ(f.w, 14);
}

TEST(GlyphFrame, HalfPixelsRoundToEven)
{
    GlyphPlacement p;
    p.imageSizePx = 40;
    // s = 2.5 -> 2; s = 3.5 -> 4.
    EXPECT_EQ(glyphFrame(p, 40.0, 2.5, 1000, 1000, 0).h0, 2);
    EXPECT_EQ(glyphFrame(p, 40.0, 3.5, 1000, 1000, 0).h0, 4);
}

TEST(GlyphFrame, DegenerateInputGivesAnEmptyOrBoundedFrame)
{
    GlyphPlacement p;
    p.imageSizePx = 1000;
    p.x = 7;
    p.y = 9;

    // A broken face without cell height, and a form size of 0, draw nothing.
    const GlyphFrame noCell = glyphFrame(p, 40.0, 4.0, 500, 0, 0);
    EXPECT_EQ(noCell.w, 0);
    EXPECT_EQ(noCell.h, 0);
    const GlyphFrame noForm = glyphFrame(p, 0.0, 4.0, 500, 1000, 0);
    EXPECT_EQ(noForm.h, 0);

    // The placeholder cell of an empty ring rounds to nothing.
    const GlyphFrame placeholder = glyphFrame(p, 40.0, 0.00001, 500, 1000, 0);
    EXPECT_EQ(placeholder.h, 0);
    EXPECT_EQ(placeholder.w, 0);

    // Absurd sizes and percentages saturate instead of overflowing.
    p.widthPct = 2147483647;
    p.heightPct = 2147483647;
    const GlyphFrame huge = glyphFrame(p, 40.0, 1e300, 500, 1000, 0);
    EXPECT_GT(huge.h, 0);
    EXPECT_GT(huge.w, 0);

    p.angle = std::nan("");
    const GlyphFrame noAngle = glyphFrame(p, 40.0, 4.0, 500, 1000, 0);
    EXPECT_EQ(noAngle.escapement, 0);
}

} // namespace
} // namespace kalmor
