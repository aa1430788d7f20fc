#include "model/outline_builders.h"
#include "model/outline_geometry.h"
#include "model/seal_design.h"
#include "raster/raster_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kalmor {
namespace {

constexpr double pi = std::numbers::pi;

// The same rectangle, 20 x 12 mm around the centre, drawn clockwise from the top-left.
SealDesign rectangleDesign()
{
    SealDesign design;
    design.shapeKind = ShapeKind::Rectangle;
    buildRectangle(design, 10.0, 6.0);
    return design;
}

void expectSegment(const OutlineSegment& s, double x1, double y1, double x2, double y2, double tol = 1e-9)
{
    EXPECT_NEAR(s.x1, x1, tol);
    EXPECT_NEAR(s.y1, y1, tol);
    EXPECT_NEAR(s.x2, x2, tol);
    EXPECT_NEAR(s.y2, y2, tol);
}

bool finite(const OutlineSegment& s)
{
    return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

TEST(Getp, MovesPerpendicularlyTowardsOrAwayFromTheCentre)
{
    struct Case {
        double x1, y1, x2, y2, d;
        double px, py;
    };
    const Case cases[] = {
        {0, -10, 10, -10, 1, 0, -9},    // d > 0: towards the centre
        {0, -10, 10, -10, -1, 0, -11},  // d < 0: away from it
        {0, -10, -10, -10, 1, 0, -9},   // the direction of the line does not pick the side
        {10, 0, 10, 5, 2, 8, 0},
        {10, 0, 10, 5, 0, 10, 0},
        // Both candidates equally far from the centre: (x1 + d dy/L, y1 - d dx/L).
        {0, 0, 1, 0, 1, 0, -1},
        {0, 0, 1, 0, -1, 0, 1},
        // A zero-length direction leaves the point where it is.
        {3, 4, 3, 4, 1, 3, 4},
    };
    for (const Case& c : cases) {
        double px = NAN, py = NAN;
        getp(px, py, c.x1, c.y1, c.x2, c.y2, c.d);
        EXPECT_NEAR(px, c.px, 1e-12) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " d " << c.d;
        EXPECT_NEAR(py, c.py, 1e-12) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2 << " d " << c.d;
    }
}

TEST(Getsec, IntersectsTwoLines)
{
    struct Case {
        double a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
        double x, y;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 5, -1, 5, 1, 5, 0},       // horizontal A
        {2, 0, 2, 1, 0, 3, 1, 3, 2, 3},        // vertical A takes the other branch
        {0, 0, 1, 1, 0, 4, 1, 3, 2, 2},        // diagonals
        {-9, -5, 9, -5, 9, -5, 9, 5, 9, -5},   // a rectangle's corner
        // No intersection: the start of B.
        {0, 0, 1, 0, 0, 1, 1, 1, 0, 1},        // parallel
        {0, 0, 1, 0, 2, 0, 3, 0, 2, 0},        // on one line
        {0, 0, 0, 0, 2, 1, 3, 5, 2, 1},        // zero-length A
        {0, 0, 1, 1, 2, 1, 2, 1, 2, 1},        // zero-length B
        {0, 0, 1, 0, 7, 3, 8, 3 + 1e-13, 7, 3}, // parallel up to rounding noise
    };
    for (const Case& c : cases) {
        double x = NAN, y = NAN;
        getsec(x, y, c.a1x, c.a1y, c.a2x, c.a2y, c.b1x, c.b1y, c.b2x, c.b2y);
        EXPECT_NEAR(x, c.x, 1e-9) << "case " << (&c - cases);
        EXPECT_NEAR(y, c.y, 1e-9) << "case " << (&c - cases);
    }
}

TEST(Getline, MitresTheCornersOfAnInsetRectangle)
{
    const SealDesign design = rectangleDesign();
    SegmentTable inset {};
    getline(design.segments, inset, 4, 1.0, false);
    expectSegment(inset[1], -9, -5, 9, -5);
    expectSegment(inset[2], 9, -5, 9, 5);
    expectSegment(inset[3], 9, 5, -9, 5);
    expectSegment(inset[4], -9, 5, -9, -5);
    // The closing joint is also written beyond both ends.
    EXPECT_NEAR(inset[0].x2, -9, 1e-9);
    EXPECT_NEAR(inset[0].y2, -5, 1e-9);
    EXPECT_NEAR(inset[5].x1, -9, 1e-9);
    EXPECT_NEAR(inset[5].y1, -5, 1e-9);

    SegmentTable outset {};
    getline(design.segments, outset, 4, -1.0, false);
    expectSegment(outset[1], -11, -7, 11, -7);
    expectSegment(outset[3], 11, 7, -11, 7);
}

TEST(Getline, WithoutMitreEachSegmentMovesOnItsOwn)
{
    const SealDesign design = rectangleDesign();
    SegmentTable inset {};
    getline(design.segments, inset, 4, 1.0, true);
    expectSegment(inset[1], -10, -5, 10, -5);
    expectSegment(inset[2], 9, -6, 9, 6);
    expectSegment(inset[3], 10, 5, -10, 5);
    expectSegment(inset[4], -9, 6, -9, -6);
}

TEST(Getline, OpenJointsAreNotMitred)
{
    // Two separate strokes: neither end meets the other's start.
    SegmentTable src {};
    src[1] = {-10, -6, 10, -6};
    src[2] = {10, 6, -10, 6};
    SegmentTable dst {};
    getline(src, dst, 2, 1.0, false);
    expectSegment(dst[1], -10, -5, 10, -5);
    expectSegment(dst[2], 10, 5, -10, 5);
}

TEST(Getline, ZeroOffsetKeepsTheOutlineAndMayWorkInPlace)
{
    SealDesign design = rectangleDesign();
    const SegmentTable original = design.segments;
    getline(design.segments, design.segments, 4, 0.0, false);
    for (int i = 1; i <= 4; ++i)
        expectSegment(design.segments[i], original[i].x1, original[i].y1, original[i].x2, original[i].y2);

    // In place gives what a separate table gets.
    SegmentTable separate {};
    getline(original, separate, 4, 1.5, false);
    design.segments = original;
    getline(design.segments, design.segments, 4, 1.5, false);
    for (int i = 1; i <= 4; ++i)
        expectSegment(design.segments[i], separate[i].x1, separate[i].y1, separate[i].x2, separate[i].y2, 0.0);
}

TEST(Getline, DegenerateJointsStayFinite)
{
    //   (-10,-5) ---1--- (0,-5) ---2--- (10,-5)       a straight joint between 1 and 2,
    //        \                           /           a zero-length segment 3,
    //         5                         4            and a spike back (6 reverses 5)
    //          \--------- (0,8) -------/
    SegmentTable src {};
    src[1] = {-10, -5, 0, -5};
    src[2] = {0, -5, 10, -5};
    src[3] = {10, -5, 10, -5};
    src[4] = {10, -5, 0, 8};
    src[5] = {0, 8, -5, 1.5};
    src[6] = {-5, 1.5, 0, 8};
    src[7] = {0, 8, -10, -5};
    for (bool noMitre : {false, true}) {
        SegmentTable dst {};
        getline(src, dst, 7, 1.0, noMitre);
        for (int i = 1; i <= 7; ++i)
            EXPECT_TRUE(finite(dst[i])) << "segment " << i << (noMitre ? " without" : " with") << " mitre";
    }
    // A straight joint takes the moved start of the second segment.
    SegmentTable dst {};
    getline(src, dst, 7, 1.0, false);
    EXPECT_NEAR(dst[1].x2, 0, 1e-12);
    EXPECT_NEAR(dst[1].y2, -4, 1e-12);
    EXPECT_NEAR(dst[2].x1, 0, 1e-12);
    EXPECT_NEAR(dst[2].y1, -4, 1e-12);
}

TEST(Getline, ClampsTheSegmentCount)
{
    SegmentTable src {};
    for (int i = 1; i <= 1000; ++i)
        src[i] = {double(i), 1, double(i + 1), 1};
    SegmentTable dst {};
    getline(src, dst, 5000, 0.5, true);  // would write past the table unclamped
    expectSegment(dst[kMaxOutlineSegments], kMaxOutlineSegments, 0.5, kMaxOutlineSegments + 1, 0.5);
    EXPECT_EQ(dst[kMaxOutlineSegments + 2].x1, 0.0);

    getline(src, dst, -3, 0.5, true);  // a negative count touches only elements 0 and 1
    EXPECT_TRUE(finite(dst[1]));
}

TEST(Geta, DirectionCounterClockwiseShiftedBelowMinusPi)
{
    struct Case {
        double x1, y1, x2, y2, expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, -pi},
        {0, 1, 0, 0, -3 * pi / 2},
        {-1, 0, 0, 0, -2 * pi},
        {0, -1, 0, 0, -5 * pi / 2},
        {1, 1, 0, 0, -5 * pi / 4},
        {3, 3, 4, 2, -7 * pi / 4},   // A = -1, B = 1
        // A tiny negative B past a positive A still counts as "below": theta = 2 pi.
        {1, -1e-7, 0, 0, -3 * pi},
        {0, 0, 0, 0, -pi},           // no direction at all
    };
    for (const Case& c : cases)
        EXPECT_NEAR(geta(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-12)
            << c.x1 << "," << c.y1 << " from " << c.x2 << "," << c.y2;
}

TEST(Getradius, InnerRadiusOfEachKind)
{
    SealDesign circle;
    circle.shapeKind = ShapeKind::Circle;
    circle.radiusMm = 19.0;
    getradius(circle);
    EXPECT_DOUBLE_EQ(circle.innerRadiusMm, 19.0);

    SealDesign ellipse;
    ellipse.shapeKind = ShapeKind::Ellipse;
    ellipse.radiusXMm = 20.0;
    ellipse.radiusYMm = 12.0;
    getradius(ellipse);
    EXPECT_DOUBLE_EQ(ellipse.innerRadiusMm, 12.0);

    SealDesign rectangle = rectangleDesign();
    getradius(rectangle);
    EXPECT_NEAR(rectangle.innerRadiusMm, 6.0, 0.00001);

    SealDesign square;
    square.shapeKind = ShapeKind::RegularPolygon;
    buildRegularPolygon(square, 4, 10.0, kTypedRadiusShift);
    getradius(square);
    EXPECT_NEAR(square.innerRadiusMm, 10.0 / std::numbers::sqrt2, 0.0001);

    SealDesign none;
    none.shapeKind = ShapeKind::None;
    none.innerRadiusMm = 3.5;
    getradius(none);
    EXPECT_EQ(none.innerRadiusMm, 3.5);
}

TEST(Getradius, SamplesFromOneHundredthOfAMillimetreOn)
{
    // A segment shorter than 0.02 mm gets one sample, 0.01 mm along it; its
    // start is never sampled.
    SealDesign design;
    design.shapeKind = ShapeKind::Polyline;
    design.segmentCount = 1;
    design.segments[1] = {5.0, 0.0, 5.005, 0.0};
    getradius(design);
    EXPECT_NEAR(design.innerRadiusMm, 5.01, 1e-12);
}

TEST(Getradius, SkipsSegmentsWithoutLengthOrExtent)
{
    SealDesign design;
    design.shapeKind = ShapeKind::Polyline;
    design.segmentCount = 3;
    design.segments[1] = {1, 1, 1, 1};
    design.segments[2] = {NAN, 0, 4, 0};
    design.segments[3] = {-8, 7, 8, 7};
    getradius(design);
    EXPECT_NEAR(design.innerRadiusMm, 7.0, 1e-9);

    design.segmentCount = 1;  // only the zero-length one
    getradius(design);
    EXPECT_EQ(design.innerRadiusMm, 0.0);

    design.segmentCount = 0;
    design.innerRadiusMm = 9.0;
    getradius(design);
    EXPECT_EQ(design.innerRadiusMm, 0.0);
}

TEST(Getradius, AbsurdSegmentsFinish)
{
    SealDesign design;
    design.shapeKind = ShapeKind::Polyline;
    design.segmentCount = 3;
    design.segments[1] = {-1e9, -7, 1e9, -7};      // 2 * 10^11 samples if sampled
    design.segments[2] = {1e308, 50, -1e308, 50};  // its length overflows a double
    design.segments[3] = {INFINITY, 0, 0, 0};
    getradius(design);
    EXPECT_NEAR(design.innerRadiusMm, 7.0, 1e-6);

    design.segmentCount = 100000;  // beyond the table
    getradius(design);
    EXPECT_TRUE(std::isfinite(design.innerRadiusMm));
}

TEST(Poly, MapsMillimetresAroundThePixelCentre)
{
    struct Case {
        int cx, cy;
        double x, y;
        int formSizeMm;
        int px, py;
    };
    const Case cases[] = {
        {100, 100, 20, -20, 40, 200, 0},
        {100, 100, -20, 20, 40, 0, 200},
        {150, 100, 20, 0, 40, 250, 100},  // the smaller side sets the scale
        {50, 50, 1, 3, 8, 62, 88},        // 12.5 px -> 12, 37.5 px -> 38
        {50, 50, -1, -3, 8, 38, 12},
        {50, 50, 0, 0, 0, 50, 50},        // a form size of 0 does not divide
    };
    for (const Case& c : cases) {
        const std::array<QPoint, 4> corners = polyCorners(c.cx, c.cy, c.x, c.y, 0, 0, c.x, 0, 0, c.y, c.formSizeMm);
        EXPECT_EQ(corners[0], QPoint(c.px, c.py)) << "case " << (&c - cases);
        EXPECT_EQ(corners[1], QPoint(c.cx, c.cy));
        EXPECT_EQ(corners[2], QPoint(c.px, c.cy));
        EXPECT_EQ(corners[3], QPoint(c.cx, c.py));
    }
}

TEST(Poly, FillsTheQuadrilateralWithItsBoundary)
{
    // 1 px per mm around (10, 10): the 6 x 4 mm patch covers pixels 7..13 x 8..12.
    Bitmap target(20, 20, PixelDepth::Rgb32);
    Canvas canvas(target);
    canvas.brush = canvas.pen = 0;
    const std::array<QPoint, 4> corners = polyCorners(10, 10, -3, -2, 3, -2, 3, 2, -3, 2, 20);
    canvas.polygon(corners.data(), int(corners.size()));
    Bitmap expected(20, 20, PixelDepth::Rgb32);
    for (int y = 8; y <= 12; ++y)
        for (int x = 7; x <= 13; ++x)
            expected.setPixel(x, y, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(target.pixel(x, y), expected.pixel(x, y)) << x << "," << y;

    // The same corners in pixels.
    Bitmap again(20, 20, PixelDepth::Rgb32);
    Canvas canvas2(again);
    canvas2.brush = canvas2.pen = 0;
    poly2(canvas2, 7, 8, 13, 8, 13, 12, 7, 12);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(again.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

} // namespace
} // namespace kalmor
