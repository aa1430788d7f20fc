/*
 * Tests the outline builders, which fill a SealDesign's 1-based segment table. buildRectangle
 * takes a half-width and a half-height; buildRegularPolygon takes a corner count, a radius and a
 * shift that picks the corner segment 1 starts from, either kTypedRadiusShift or
 * mousePlacementShift(n). Coordinates are millimetres around the centre with y pointing down, so
 * the typed polygon starts at the top corner (0, -r).
 */
#include "model/outline_builders.h"
#include "model/seal_design.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalmor {
namespace {

// Compares all four end coordinates within 1e-9, since polygon corners come from trigonometry.
void expectSegment(const OutlineSegment& s, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(s.x1, x1, 1e-9);
    EXPECT_NEAR(s.y1, y1, 1e-9);
    EXPECT_NEAR(s.x2, x2, 1e-9);
    EXPECT_NEAR(s.y2, y2, 1e-9);
}

TEST(OutlineBuilders, RectangleRunsClockwiseFromTheTopLeft)
{
    SealDesign design;
    buildRectangle(design, 10.0, 6.0);
    EXPECT_EQ(design.segmentCount, 4);
    // Half sizes 10 and 6 give a 20 x 12 outline; with y pointing down, -6 is the top edge.
    expectSegment(design.segments[1], -10, -6, 10, -6);
    expectSegment(design.segments[2], 10, -6, 10, 6);
    expectSegment(design.segments[3], 10, 6, -10, 6);
    expectSegment(design.segments[4], -10, 6, -10, -6);
}

TEST(OutlineBuilders, RegularPolygonStartsWhereItsShiftSays)
{
    // h is sin 60°, so the lower corners of a radius-10 triangle are (±10h, 5).
    const double h = std::sqrt(3.0) / 2;
    struct Case {
        int n, shift;
        double x1, y1, x2, y2;  // segment 1, radius 10
    };
    const Case cases[] = {
        {4, kTypedRadiusShift, 0, -10, 10, 0},           // from the top corner
        {4, mousePlacementShift(4), 0, 10, -10, 0},      // from the bottom corner
        {3, kTypedRadiusShift, 0, -10, 10 * h, 5},
        {3, mousePlacementShift(3), -10 * h, 5, 0, -10}, // from the lower-left corner
        {6, mousePlacementShift(6), 0, 10, -10 * h, 5},
    };
    for (const Case& c : cases) {
        SealDesign design;
        buildRegularPolygon(design, c.n, 10.0, c.shift);
        SCOPED_TRACE(testing::Message() << c.n << " corners, shift " << c.shift);
        EXPECT_EQ(design.segmentCount, c.n);
        expectSegment(design.segments[1], c.x1, c.y1, c.x2, c.y2);
        // Closed, and every corner on the circle.
        for (int i = 1; i <= c.n; ++i) {
            const OutlineSegment& s = design.segments[i];
            // i % n + 1 wraps the last segment round to segment 1, which checks that the outline
            // closes.
            const OutlineSegment& next = design.segments[i % c.n + 1];
            EXPECT_NEAR(s.x2, next.x1, 1e-9);
            EXPECT_NEAR(s.y2, next.y1, 1e-9);
            // Each start lies on the circle of radius 10.
            EXPECT_NEAR(std::hypot(s.x1, s.y1), 10.0, 1e-9);
        }
    }
}

TEST(OutlineBuilders, BothShiftsGiveTheSameCorners)
{
    for (int n : {3, 4, 5, 7, 100}) {
        SealDesign typed, placed;
        buildRegularPolygon(typed, n, 13.0, kTypedRadiusShift);
        buildRegularPolygon(placed, n, 13.0, mousePlacementShift(n));
        // The mouse numbering is the typed one rotated by N div 2 segments.
        const int rotation = n - n / 2;
        for (int i = 1; i <= n; ++i) {
            const OutlineSegment& p = placed.segments[i];
            const OutlineSegment& t = typed.segments[(i - 1 + rotation) % n + 1];
            expectSegment(p, t.x1, t.y1, t.x2, t.y2);
        }
    }
}

TEST(OutlineBuilders, CornerCountStaysWithinTheTable)
{
    SealDesign design;
    // A corner count of 0 is raised to 3 and the coordinates stay finite.
    buildRegularPolygon(design, 0, 10.0, 0);
    EXPECT_EQ(design.segmentCount, 3);
    EXPECT_TRUE(std::isfinite(design.segments[1].x2));

    // 5000 corners are capped at the table size, kMaxOutlineSegments.
    buildRegularPolygon(design, 5000, 10.0, mousePlacementShift(5000));
    EXPECT_EQ(design.segmentCount, kMaxOutlineSegments);
    // The entry just past the cap stays zero, so nothing was written beyond it.
    EXPECT_EQ(design.segments[kMaxOutlineSegments + 1].x1, 0.0);
}

} // namespace
} // namespace kalmor
