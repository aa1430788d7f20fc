/*
 * Lays rings on rectangles, regular polygons and polylines written into the design's segments,
 * with and without splitBySides, and checks the sample, side, point and angle of each laid glyph.
 * Without the split, the two lines share the outline's samples in proportion to their lengths;
 * with it, whole words are grouped onto sides. Each case builds its outline into the start-up
 * design before running the scene once.
 */
#include "text_ring_support.h"

#include "model/outline_builders.h"
#include "render/ring_glyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// Maps any angle into [0, 2pi): fmod keeps the sign, so adding 2pi and taking fmod again lifts
// negatives, e.g. -pi/2 gives 3pi/2.
double turnAngle(double angle)
{
    const double twoPi = 2 * std::numbers::pi;
    return std::fmod(std::fmod(angle, twoPi) + twoPi, twoPi);
}

TEST(TextRingPolygon, RectangleWithoutSplitSharesTheOutlineFromTheTopLeftCorner)
{
    RingScene scene;
    SealDesign& d = scene.doc.design;
    d.shapeKind = ShapeKind::Rectangle;
    // 19 and 12 mm are half the width and half the height, as left and top below show.
    buildRectangle(d, 19.0, 12.0);
    scene.doc.upperLines = ringText({ringLine(QStringLiteral("АБВГ"))});
    scene.doc.lowerLines = ringText({ringLine(QStringLiteral("ДЕ"))});
    const RingRecord ring = scene.run().at(0);
    // The corners of the path, pulled in from the outline by the path inset.
    const double left = -(19.0 - ring.pathInset);
    const double top = -(12.0 - ring.pathInset);
    const std::vector<RingGlyph> upper = lineGlyphs(ring, false);
    const std::vector<RingGlyph> lower = lineGlyphs(ring, true);
    ASSERT_EQ(upper.size(), 4u);
    ASSERT_EQ(lower.size(), 2u);

    // They divide the samples at round(N * U / T): the upper line fills
    // 0..meet from the top-left corner clockwise, the lower line N..meet from
    // the same corner back, leading edges on the ends.
    auto advances = [&](const QString& text) {
        std::vector<double> a;
        for (const GlyphCell& cell : ringGlyphs(ringLine(text), d.mmPerPoint, 1))
            a.push_back(scene.painter.getcharl(cell, 100));
        return a;
    };
    const std::vector<double> au = advances(QStringLiteral("АБВГ"));
    const std::vector<double> al = advances(QStringLiteral("ДЕ"));
    const double u = au[0] + au[1] + au[2] + au[3];
    const double lo = al[0] + al[1];
    const int n = ring.lastSample;
    // Example: with N = 1000, U = 4 and L = 2, meet = round(666.7) = 667. The upper line's samples
    // per advance are meet / U, so its first centre lies half an advance in from 0; the lower
    // line's are (N - meet) / L, counted back from N.
    const double meet = std::nearbyint(n * u / (u + lo));
    EXPECT_NEAR(upper[0].sample, au[0] / 2 * meet / u, 1.0);
    EXPECT_NEAR(upper[3].sample, meet - au[3] / 2 * meet / u, 1.0);
    EXPECT_NEAR(lower[0].sample, n - al[0] / 2 * (n - meet) / lo, 1.0);
    EXPECT_NEAR(lower[1].sample, meet + al[1] / 2 * (n - meet) / lo, 1.0);

    // Upright along the top; the lower line goes down the left side first.
    EXPECT_NEAR(upper[0].at.y, top, 1e-9);
    // An angle of 0 around the turn means upright along the top side.
    EXPECT_NEAR(turnAngle(upper[0].at.angle), 0.0, 1e-6);
    // The lower line's first glyph lies on the left side, below the top-left corner.
    EXPECT_NEAR(lower[0].at.x, left, 1e-9);
    EXPECT_GT(lower[0].at.y, top);
}

TEST(TextRingPolygon, SplitOnASquarePutsOneWordOnEachSide)
{
    RingScene scene;
    SealDesign& d = scene.doc.design;
    d.shapeKind = ShapeKind::Rectangle;
    d.splitBySides = true;
    buildRectangle(d, 19.0, 19.0);
    // Three two-letter words with single spaces, so the spaces are cells 2 and 5.
    scene.doc.upperLines = ringText({ringLine(QStringLiteral("аб вг де"))});
    const RingRecord ring = scene.run().at(0);

    // Three words over four sides: sides 1..3 take one word each, side 4
    // stays empty, and the spaces between words are not drawn.
    ASSERT_EQ(ring.glyphs.size(), 6u);
    const int expectedCells[] = {0, 1, 3, 4, 6, 7};
    // Sides are numbered from 1.
    const int expectedSides[] = {1, 1, 2, 2, 3, 3};
    for (std::size_t i = 0; i < ring.glyphs.size(); ++i) {
        EXPECT_FALSE(ring.glyphs[i].lowerLine);
        EXPECT_EQ(ring.glyphs[i].cell, expectedCells[i]) << i;
        EXPECT_EQ(ring.glyphs[i].side, expectedSides[i]) << i;
    }
    // Side 2 is the right side, upright when read from outside.
    const double right = 19.0 - ring.pathInset;
    EXPECT_NEAR(ring.glyphs[2].at.x, right, 1e-9);
    // y grows downward, so the right side reads from top to bottom.
    EXPECT_LT(ring.glyphs[2].at.y, ring.glyphs[3].at.y);
}

TEST(TextRingPolygon, SplitOnATriangleStretchesTheUpperWordOverSideOne)
{
    RingScene scene;
    SealDesign& d = scene.doc.design;
    d.shapeKind = ShapeKind::RegularPolygon;
    d.splitBySides = true;
    // An equilateral triangle of inradius r has sides 2 sqrt(3) r; with r = 9.5 mm that is about
    // 32.9 mm before the inset.
    buildRegularPolygon(d, 3, 19.0, kTypedRadiusShift);
    scene.doc.upperLines = ringText({ringLine(QStringLiteral("ПЕЧАТЬ"))});
    scene.doc.lowerLines = ringText({ringLine(QStringLiteral("МП"))});
    const RingRecord ring = scene.run().at(0);
    const std::vector<RingGlyph> upper = lineGlyphs(ring, false);
    const std::vector<RingGlyph> lower = lineGlyphs(ring, true);
    ASSERT_EQ(upper.size(), 6u);
    ASSERT_EQ(lower.size(), 2u);
    // The upper line is one word, so all six letters share side 1.
    for (const RingGlyph& g : upper)
        EXPECT_EQ(g.side, 1);
    // The lower line's single word takes the first of its sides, the last one.
    for (const RingGlyph& g : lower)
        EXPECT_EQ(g.side, 3);

    // Stretched end to end over the side, inradius 9.5 mm less the inset.
    const double side = 2 * std::sqrt(3.0) * (9.5 - ring.pathInset);
    // The distance between the first and last centres stays below the side, since each centre is
    // half an advance in from its end, but above three quarters of it.
    const double spread = std::hypot(upper.back().at.x - upper.front().at.x,
                                     upper.back().at.y - upper.front().at.y);
    EXPECT_GT(spread, 0.75 * side);
    EXPECT_LT(spread, side);
}

// Input no design should hold, or only a damaged file or a typing spree: the
// ring must neither crash nor hang, and what it lays stays sensible.
TEST(TextRingPolygon, DegenerateOutlinesAndLines)
{
    struct Case {
        const char* name;
        std::function<void(RingScene&)> setUp;
        std::function<void(const RingRecord&)> check;
    };
    // Polylines take their sides straight from segments, which are indexed from 1.
    const auto polyline = [](SealDesign& d) {
        d.shapeKind = ShapeKind::Polyline;
        d.splitBySides = true;
    };
    const Case cases[] = {
        {"one-sided outline split with both lines leaves the upper line out",
         [&](RingScene& s) {
             polyline(s.doc.design);
             // A single horizontal side 30 mm long.
             s.doc.design.segments[1] = {-15, -5, 15, -5};
             s.doc.design.segmentCount = 1;
             s.doc.lowerLines = ringText({ringLine(QStringLiteral("МП"))});
         },
         [](const RingRecord& r) {
             // As upperSideCount shows for a single side with both lines, the upper line gets no
             // side here.
             EXPECT_TRUE(lineGlyphs(r, false).empty());
             EXPECT_EQ(lineGlyphs(r, true).size(), 2u);
         }},
        {"outline of no length",
         [&](RingScene& s) {
             polyline(s.doc.design);
             // Four sides, all the same point, so the outline has no length.
             for (int i = 1; i <= 4; ++i)
                 s.doc.design.segments[i] = {3, 3, 3, 3};
             s.doc.design.segmentCount = 4;
         },
         [](const RingRecord& r) { EXPECT_TRUE(r.glyphs.empty()); }},
        {"outline of no length without split",
         [&](RingScene& s) {
             polyline(s.doc.design);
             s.doc.design.splitBySides = false;
             for (int i = 1; i <= 4; ++i)
                 s.doc.design.segments[i] = {3, 3, 3, 3};
             s.doc.design.segmentCount = 4;
         },
         [](const RingRecord& r) { EXPECT_TRUE(r.glyphs.empty()); }},
        {"outline longer than the sample list",
         [](RingScene& s) {
             s.doc.design.shapeKind = ShapeKind::Rectangle;
             // Half-sizes of 300 mm give more samples than the list holds; lastSample stops at its
             // end and all six glyphs are still laid.
             buildRectangle(s.doc.design, 300.0, 300.0);
         },
         [](const RingRecord& r) {
             EXPECT_EQ(r.lastSample, int(kMaxRingSamples) - 1);
             EXPECT_EQ(r.glyphs.size(), 6u);
         }},
        {"characters without advance",
         [](RingScene& s) { s.doc.design.lineStyles[1].charWidthPct = 0; },
         [](const RingRecord& r) { EXPECT_TRUE(r.glyphs.empty()); }},
        {"long line on a twenty-sided polygon",
         [](RingScene& s) {
             s.doc.design.shapeKind = ShapeKind::RegularPolygon;
             s.doc.design.splitBySides = true;
             buildRegularPolygon(s.doc.design, 20, 19.0, kTypedRadiusShift);
             // 400 two-letter words at 2 points; cells are cut below 999, and each of the 20 sides
             // still gets a word.
             QString text;
             while (text.size() < 1200)
                 text += QStringLiteral("аб ");
             s.doc.upperLines = ringText({ringLine(text, 2)});
             s.doc.lowerLines = {};
         },
         [](const RingRecord& r) {
             std::set<int> sides;
             for (const RingGlyph& g : r.glyphs) {
                 sides.insert(g.side);
                 EXPECT_LT(g.cell, 999);
             }
             EXPECT_EQ(sides.size(), 20u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingScene scene;
        // Every case starts from this six-letter upper line, which setUp may keep or replace.
        scene.doc.upperLines = ringText({ringLine(QStringLiteral("АБВГДЕ"))});
        c.setUp(scene);
        const std::vector<RingRecord> rings = scene.run();
        // Asserting the count first makes sure rings[0] exists before the check runs.
        ASSERT_EQ(rings.size(), 1u);
        c.check(rings[0]);
    }
}

} // namespace
} // namespace kalmor
