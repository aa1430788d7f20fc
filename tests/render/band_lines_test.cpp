#include "band_test_support.h"
#include "render/raster_marks.h"

#include "model/outline_builders.h"
#include "model/seal_design.h"
#include "render/band_drawing.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// The start-up frame: line 1 0.4 mm, gap 0.4 mm, line 2 0.2 mm.
Band frameOfLines(const SealDesign& design)
{
    Band band;
    band.source = &design.framePicture;
    band.count = design.framePictureBand.count;
    band.settings = design.framePictureBand;
    band.colour = design.frameColor;
    band.gap = design.frameGap;
    band.width2 = design.frameLine2Width;
    band.width1 = design.frameLine1Width;
    return band;
}

Colour at(const Bitmap& b, int x, int y) { return b.pixel(x, y); }

// On a circle of 19 mm at 1000 px (40 mm form) the frame is four concentric
// ellipses around (500, 500) of pixel semi-axes 475 ink, 465 white, 455 ink
// and 450 white; a box covers its left edge but not its right one.
TEST(BandOfLines, FrameOnCircleIsConcentricRingsWhiteInside)
{
    SealDesign design = startupDesign();
    RenderState state = freshState();
    Bitmap target = backgroundTarget(1000);

    lineit(design, state, target, frameOfLines(design), nullptr);

    struct Probe {
        int x;
        Colour expected;
    };
    const Probe row[] = {
        {24, kBackground}, {25, 0}, {34, 0}, {35, kWhite}, {44, kWhite}, {45, 0},
        {49, 0},           {50, kWhite}, {500, kWhite}, {949, kWhite}, {950, 0}, {954, 0},
        {955, kWhite},     {964, kWhite}, {965, 0}, {974, 0}, {975, kBackground},
    };
    for (const Probe& p : row)
        EXPECT_EQ(at(target, p.x, 500), p.expected) << "x " << p.x;
    // The same rings vertically.
    for (const Probe& p : row)
        EXPECT_EQ(at(target, 500, p.x), p.expected) << "y " << p.x;

    EXPECT_DOUBLE_EQ(state.currentInset, 1.0);
    EXPECT_DOUBLE_EQ(state.maxInset, 19.0);
}

TEST(BandOfLines, ColourZeroIsTheInkOtherColoursStay)
{
    SealDesign design = startupDesign();
    design.inkColor = rgb(200, 0, 0);
    for (const Colour frameColour : {Colour(0), rgb(0, 0, 160)}) {
        RenderState state = freshState();
        Bitmap target = backgroundTarget(1000);
        design.frameColor = frameColour;
        lineit(design, state, target, frameOfLines(design), nullptr);
        EXPECT_EQ(at(target, 30, 500), frameColour == 0 ? design.inkColor : frameColour);
    }
}

// A rectangle 19 x 12 mm at 1000 px: each side gets one quadrilateral per
// line, the gap and the inside keep the background.
TEST(BandOfLines, FrameOnRectangleIsTwoStripsPerSideNothingWhitened)
{
    for (const bool uniform : {true, false}) {
        SealDesign design = startupDesign();
        design.shapeKind = ShapeKind::Rectangle;
        design.radiusXMm = 19.0;
        design.radiusYMm = 12.0;
        buildRectangle(design, 19.0, 12.0);
        Band band = frameOfLines(design);
        band.settings.uniform = uniform ? 1 : 0;
        RenderState state = freshState();
        Bitmap target = backgroundTarget(1000);

        lineit(design, state, target, band, nullptr);

        // Depth d pixels inside each side, at the side's middle.
        const std::function<QPoint(int)> sides[] = {
            [](int d) { return QPoint(500, 200 + d); },  // top edge y = 500 - 300
            [](int d) { return QPoint(975 - d, 500); },  // right edge x = 500 + 475
            [](int d) { return QPoint(500, 800 - d); },  // bottom
            [](int d) { return QPoint(25 + d, 500); },   // left
        };
        for (const auto& side : sides) {
            EXPECT_EQ(target.pixel(side(-3).x(), side(-3).y()), kBackground);
            EXPECT_EQ(target.pixel(side(5).x(), side(5).y()), 0u);             // line 1: 0..10 px
            EXPECT_EQ(target.pixel(side(15).x(), side(15).y()), kBackground);  // the gap
            EXPECT_EQ(target.pixel(side(22).x(), side(22).y()), 0u);           // line 2: 20..25 px
            EXPECT_EQ(target.pixel(side(40).x(), side(40).y()), kBackground);  // inside
        }
        EXPECT_EQ(target.pixel(500, 500), kBackground);
        // The outer corner is covered either way: by the mitre or by the overlap.
        EXPECT_EQ(target.pixel(27, 202), 0u) << "uniform " << uniform;
        EXPECT_DOUBLE_EQ(state.currentInset, 1.0);
        EXPECT_DOUBLE_EQ(state.maxInset, 12.0);
    }
}

TEST(BandOfLines, NoFrameDrawsNothingAndKeepsTheLimit)
{
    SealDesign design = startupDesign();
    design.frameLine1Width = design.frameGap = design.frameLine2Width = 0.0;
    RenderState state = freshState();
    Bitmap target = backgroundTarget(200);
    const QImage before = target.image();

    lineit(design, state, target, frameOfLines(design), nullptr);

    EXPECT_EQ(target.image(), before);
    EXPECT_EQ(state.currentInset, 0.0);
    EXPECT_EQ(state.maxInset, kNoLimit);
}

// Bands inside the frame: one that would reach past maxInset is left out
// and does not advance; noAdvance paints but keeps the inset.
TEST(BandOfLines, InnerBandsRespectTheLimitAndNoAdvance)
{
    struct Case {
        const char* name;
        double inset;
        double width;
        bool noAdvance;
        bool drawn;
        double insetAfter;
    };
    const Case cases[] = {
        {"fits", 2.0, 0.3, false, true, 2.3},
        {"ends exactly at the limit", 2.0, 1.0, false, true, 3.0},
        {"passes the limit", 2.5, 0.6, false, false, 2.5},
        {"no advance", 2.0, 0.3, true, true, 2.0},
    };
    for (const Case& c : cases) {
        SealDesign design = startupDesign();
        RenderState state = freshState();
        state.maxInset = 3.0;
        state.currentInset = c.inset;
        Bitmap target = backgroundTarget(1000);
        Band band;
        band.inset = c.inset;
        band.width1 = c.width;
        band.noAdvance = c.noAdvance;

        lineit(design, state, target, band, nullptr);

        // Pixel radius of the band's middle: (19 - inset - width / 2) mm at 25 px/mm.
        const int x = 500 - int(25 * (19.0 - c.inset - c.width / 2));
        EXPECT_EQ(target.pixel(x, 500) == 0u, c.drawn) << c.name;
        EXPECT_DOUBLE_EQ(state.currentInset, c.insetAfter) << c.name;
        EXPECT_EQ(state.maxInset, 3.0) << c.name;
    }
}

// The depth limit a frame sets. A polyline's semi-axis fields hold the start
// of the segment selected in the shape editor (here x = 0); only the sampled
// outline may limit it, or nothing would be drawn inside its frame.
TEST(OutlineDepth, FollowsTheOutlineKind)
{
    struct Case {
        const char* name;
        std::function<void(SealDesign&)> setUp;
        double depth;
        double tolerance;
    };
    const Case cases[] = {
        {"circle", [](SealDesign&) {}, 19.0, 0.0},
        {"ellipse",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Ellipse;
             d.radiusXMm = 20.0;
             d.radiusYMm = 12.0;
         },
         12.0, 0.0},
        {"rectangle",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Rectangle;
             d.radiusXMm = 10.0;
             d.radiusYMm = 6.0;
             buildRectangle(d, 10.0, 6.0);
         },
         6.0, 1e-9},
        {"square diamond, sampled about 1 mm apart",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::RegularPolygon;
             d.radiusMm = 10.0;
             buildRegularPolygon(d, 4, 10.0, kTypedRadiusShift);
         },
         std::sqrt(50.0), 1e-9},
        {"polyline with the selected segment starting at x = 0",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Polyline;
             buildRectangle(d, 10.0, 8.0);
             d.shapeKind = ShapeKind::Polyline;
             d.radiusXMm = 0.0;
             d.radiusYMm = -8.0;
         },
         8.0, 1e-9},
        {"polyline with a side shorter than 0.5 mm",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Polyline;
             d.segments[1] = {3.0, -0.2, 3.0, 0.2};
             d.segments[2] = {3.0, 0.2, 3.5, 10.0};
             d.segments[3] = {3.5, 10.0, -10.0, 10.0};
             d.segments[4] = {-10.0, 10.0, -10.0, -10.0};
             d.segments[5] = {-10.0, -10.0, 3.5, -10.0};
             d.segments[6] = {3.5, -10.0, 3.0, -0.2};
             d.segmentCount = 6;
         },
         std::hypot(3.0, 0.2), 1e-9},
    };
    for (const Case& c : cases) {
        SealDesign design = startupDesign();
        c.setUp(design);
        EXPECT_NEAR(outlineDepth(design), c.depth, c.tolerance) << c.name;
    }
}

} // namespace
} // namespace kalmor
