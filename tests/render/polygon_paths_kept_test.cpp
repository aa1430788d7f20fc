// Outlines of sides keep what each render measures for the next one: the
// sampled paths of their rings and the radius of their inner circle. A
// redraw after an edit must still be what a render with nothing kept gives.

#include "ring_path_support.h"
#include "text_ring_support.h"

#include "model/outline_builders.h"
#include "render/glyph_metrics_cache.h"
#include "render/ring_path_cache.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kalmor {
namespace {

using namespace kalmor::testing;

SegmentTable hexagon(double radius)
{
    SealDesign design;
    buildRegularPolygon(design, 6, radius, kTypedRadiusShift);
    return design.segments;
}

// Asked in turn, with the cache warm from the asks before: each answer is
// what sampling afresh gives, whether a side differs by its direction, by
// one last place of one coordinate, or an outline by its count of sides.
TEST(CachedPolygonPaths, GiveWhatSamplingAfreshGives)
{
    forgetCachedEllipsePaths();
    const SegmentTable big = hexagon(19.0);
    SegmentTable nudged = big;
    nudged[3].y2 = std::nextafter(nudged[3].y2, 100.0);
    const OutlineSegment noLength {2.0, 2.0, 2.0, 2.0};

    struct Side {
        const char* name;
        OutlineSegment side;
        bool backwards;
    } sides[] = {
        {"side", big[1], false},
        {"the side backwards", big[1], true},
        {"the side again", big[1], false},
        {"a hair longer", nudged[3], false},
        {"as it was", big[3], false},
        {"no length", noLength, false},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        RingPath fresh;
        fresh.length = sampleSide(fresh.samples, s.side, s.backwards);
        expectSamePath(*cachedSidePath(s.side, s.backwards), fresh);
    }

    struct Outline {
        const char* name;
        const SegmentTable* table;
        int count;
    } outlines[] = {
        {"hexagon", &big, 6},
        {"one side fewer", &big, 5},
        {"a corner a hair away", &nudged, 6},
        {"the hexagon again", &big, 6},
        {"beyond the table", &big, 5000},
        {"no sides", &big, 0},
    };
    for (const Outline& o : outlines) {
        SCOPED_TRACE(o.name);
        expectSamePath(*cachedOutlinePath(*o.table, o.count), sampleOutline(*o.table, o.count));
    }
}

TEST(CachedPolygonPaths, ServeOnlyTheSameSidesFromWhatTheyKept)
{
    forgetCachedEllipsePaths();
    const SegmentTable table = hexagon(19.0);
    const auto side = cachedSidePath(table[2], false);
    EXPECT_EQ(cachedSidePath(table[2], false), side);
    EXPECT_NE(cachedSidePath(table[2], true), side);
    EXPECT_NE(cachedSidePath(table[3], false), side);
    const auto outline = cachedOutlinePath(table, 6);
    EXPECT_EQ(cachedOutlinePath(table, 6), outline);
    EXPECT_NE(cachedOutlinePath(table, 5), outline);
    forgetCachedEllipsePaths();
    EXPECT_NE(cachedSidePath(table[2], false), side);
    EXPECT_NE(cachedOutlinePath(table, 6), outline);
}

// Two rings of text and a centre picture (sized by the inner circle) on a
// hexagon, split by sides or laid along the whole outline.
DesignDocument hexagonDesign(bool splitBySides)
{
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;
    d.shapeKind = ShapeKind::RegularPolygon;
    d.cornerCount = 6;
    buildRegularPolygon(d, 6, d.radiusMm, kTypedRadiusShift);
    d.splitBySides = splitBySides;
    doc.upperLines = ringText({ringLine(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ")), ringLine(QStringLiteral("ИНН 7701234567"), 12)});
    doc.lowerLines = ringText({ringLine(QStringLiteral("г. Москва"))});
    return doc;
}

Bitmap draw(DesignDocument& doc, int side)
{
    Bitmap target(side, side, PixelDepth::Rgb565);
    RenderState state;
    EXPECT_EQ(preview(doc, state, target, false), RenderOutcome::Drawn);
    return target;
}

// Nothing of the design drawn before is left to reuse: another outline is
// measured after it, and every kept path and glyph goes.
void forgetEverythingKept()
{
    DesignDocument square = startupDocument();
    square.design.shapeKind = ShapeKind::Rectangle;
    buildRectangle(square.design, 11.0, 7.0);
    draw(square, 140);
    GlyphMetricsCache::shared().clear();
    forgetCachedEllipsePaths();
}

TEST(CachedPolygonPaths, RedrawAfterAnEditOfTheOutlineIsAFreshRender)
{
    struct Case {
        const char* name;
        std::function<void(SealDesign&)> edit;
    };
    const Case cases[] = {
        {"a corner moved", [](SealDesign& d) {
             d.segments[2].x2 += 0.8;
             d.segments[3].x1 += 0.8;
         }},
        {"the outline smaller", [](SealDesign& d) { buildRegularPolygon(d, 6, d.radiusMm - 2.0, kTypedRadiusShift); }},
        {"a side left out", [](SealDesign& d) { d.segmentCount = 5; }},
        {"rings moved inward", [](SealDesign& d) { d.lineStyles[1].topIndent += 0.6; }},
    };
    for (bool split : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (split ? ", split by sides" : ", along the outline"));
            DesignDocument doc = hexagonDesign(split);
            const Bitmap before = draw(doc, 200);  // what the caches keep now
            c.edit(doc.design);
            const Bitmap redrawn = draw(doc, 200);
            const double keptRadius = doc.design.innerRadiusMm;
            forgetEverythingKept();
            const Bitmap fresh = draw(doc, 200);

            EXPECT_NE(redrawn.image(), before.image()) << "the edit does not show";
            EXPECT_EQ(redrawn.image(), fresh.image());
            EXPECT_EQ(keptRadius, doc.design.innerRadiusMm);
        }
    }
}

} // namespace
} // namespace kalmor
