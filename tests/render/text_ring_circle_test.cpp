/*
 * Lays text rings on the start-up round outline through RingScene::run and checks the RingRecord
 * each ring returns: the sample each glyph lands on, its point and pixel column, and the insets
 * the ring takes. Samples run from 0 at the bottom point round to lastSample, so positions are
 * compared around the closed path with ringDistance. Each test changes the design or the lines of
 * a fresh scene before running it. state.currentInset after the run shows where a following ring
 * would start.
 */
#include "text_ring_support.h"

#include "render/ring_glyphs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalmor {
namespace {

using namespace kalmor::testing;

const QString kThree = QStringLiteral("ООО");  // three equal advances

// Sample index distance, either way round a closed path of n + 1 samples.
int ringDistance(int a, int b, int n)
{
    const int d = std::abs(a - b) % (n + 1);
    return std::min(d, n + 1 - d);
}

TEST(TextRingCircle, SingleUpperLineGoesAllTheWayRoundWithEqualGaps)
{
    RingScene scene;
    scene.doc.upperLines = ringText({ringLine(kThree)});
    const std::vector<RingRecord> rings = scene.run();
    ASSERT_EQ(rings.size(), 1u);
    const RingRecord& ring = rings[0];
    // lastSample is the index of the last sample, so the path holds n + 1 of them; more than 1000
    // keeps the tolerances of a sample or two small.
    const int n = ring.lastSample;
    ASSERT_GT(n, 1000);
    ASSERT_EQ(ring.glyphs.size(), 3u);

    // The first character is centred on the bottom point.
    EXPECT_EQ(ring.glyphs[0].sample, 0);
    EXPECT_NEAR(ring.glyphs[0].at.x, 0.0, 1e-9);
    // The bottom point lies at positive y, the 19 mm outline radius less the path inset.
    EXPECT_NEAR(ring.glyphs[0].at.y, 19.0 - ring.pathInset, 1e-9);
    // Column 500 is the image centre set in RingScene.
    EXPECT_EQ(ring.glyphs[0].x, 500);
    // Gaps between all three, the third back to the first included.
    const int gap12 = ring.glyphs[1].sample - ring.glyphs[0].sample;
    const int gap23 = ring.glyphs[2].sample - ring.glyphs[1].sample;
    // The third glyph's gap runs to sample n + 1, which is sample 0 again.
    const int gap31 = n + 1 - ring.glyphs[2].sample;
    // A tolerance of 1.5 samples allows for each glyph being rounded to a whole sample.
    EXPECT_NEAR(gap12, (n + 1) / 3.0, 1.5);
    EXPECT_NEAR(gap23, gap12, 1.0);
    EXPECT_NEAR(gap31, gap12, 1.5);
}

TEST(TextRingCircle, EqualLinesShareTheRing)
{
    RingScene scene;
    scene.doc.upperLines = ringText({ringLine(kThree)});
    scene.doc.lowerLines = ringText({ringLine(kThree)});
    const RingRecord ring = scene.run().at(0);
    const int n = ring.lastSample;
    const std::vector<RingGlyph> lower = lineGlyphs(ring, true);
    const std::vector<RingGlyph> upper = lineGlyphs(ring, false);
    ASSERT_EQ(lower.size(), 3u);
    ASSERT_EQ(upper.size(), 3u);

    // The lower line fills -N/4..N/4 around the bottom, read left to right:
    // its characters sit at N/6, 0 and -N/6.
    EXPECT_LE(ringDistance(lower[0].sample, n / 6, n), 1);
    EXPECT_LE(ringDistance(lower[1].sample, 0, n), 1);
    EXPECT_LE(ringDistance(lower[2].sample, n - n / 6, n), 1);
    EXPECT_LT(lower[0].at.x, 0.0);
    EXPECT_GT(lower[2].at.x, 0.0);
    // The upper line fills N/4..3N/4 around the top, also left to right.
    EXPECT_LE(ringDistance(upper[0].sample, n / 3, n), 1);
    EXPECT_LE(ringDistance(upper[1].sample, n / 2, n), 1);
    EXPECT_LE(ringDistance(upper[2].sample, 2 * n / 3, n), 1);
    EXPECT_LT(upper[0].at.x, 0.0);
    EXPECT_LT(upper[1].at.y, 0.0);
    EXPECT_GT(upper[2].at.x, 0.0);
}

TEST(TextRingCircle, WithoutAutoDistributionLinesKeepTheirNaturalLength)
{
    RingScene scene;
    // With no spacing and no stretching, the lines span only the sum of their advances.
    scene.doc.design.autoDistribute = false;
    scene.doc.design.charSpacing = 0.0;
    scene.doc.upperLines = ringText({ringLine(kThree)});
    scene.doc.lowerLines = ringText({ringLine(kThree)});
    const RingRecord ring = scene.run().at(0);
    const int n = ring.lastSample;
    const std::vector<RingGlyph> lower = lineGlyphs(ring, true);
    const std::vector<RingGlyph> upper = lineGlyphs(ring, false);
    ASSERT_EQ(upper.size(), 3u);
    ASSERT_EQ(lower.size(), 3u);

    // Samples per millimetre of the path the ring was laid on.
    const double perMm = n / (2 * std::acos(-1.0) * (19.0 - ring.pathInset));
    // The advance the painter reports for one of the equal characters, taken below as millimetres.
    const GlyphCell cell = ringGlyphs(ringLine(kThree), 0.2, 1).at(0);
    const double advance = scene.painter.getcharl(cell, 100);
    ASSERT_GT(advance, 1.0);
    // Middle characters on the bottom point and on sample N/2; first to last
    // character two advances apart.
    EXPECT_LE(ringDistance(lower[1].sample, 0, n), 1);
    EXPECT_LE(ringDistance(upper[1].sample, n / 2, n), 1);
    // From first to last centre: half an advance, one whole advance and another half, two advances
    // in all.
    EXPECT_NEAR(upper[2].sample - upper[0].sample, 2 * advance * perMm, 2.0);
    // The lower line straddles sample 0, so its spread is measured with ringDistance rather than a
    // plain difference.
    EXPECT_NEAR(ringDistance(lower[2].sample, lower[0].sample, n), 2 * advance * perMm, 2.0);
    EXPECT_LT(lower[0].at.x, lower[2].at.x);
}

TEST(TextRingCircle, OffsetMovesBothLinesByItsShareOfTheSamples)
{
    // A fresh scene per call, so the two runs share no state; style 1 governs the first ring.
    auto lay = [](int offsetPct) {
        RingScene scene;
        scene.doc.design.lineStyles[1].offsetPct = offsetPct;
        scene.doc.upperLines = ringText({ringLine(QStringLiteral("АБВ"))});
        scene.doc.lowerLines = ringText({ringLine(QStringLiteral("ГД"))});
        return scene.run().at(0);
    };
    const RingRecord plain = lay(0);
    // An offset of 50 percent should move every glyph by n / 2 samples.
    const RingRecord moved = lay(50);
    const int n = plain.lastSample;
    ASSERT_EQ(plain.glyphs.size(), 5u);
    ASSERT_EQ(moved.glyphs.size(), 5u);
    for (std::size_t i = 0; i < plain.glyphs.size(); ++i) {
        // Example with n = 1000: sample 700 becomes 1200 and then 200, while sample 500 becomes
        // 1000 and is kept as 1000.
        int expected = plain.glyphs[i].sample + n / 2;
        if (expected != n)
            expected %= n;
        EXPECT_EQ(moved.glyphs[i].sample, expected) << "glyph " << i;
    }
}

TEST(TextRingCircle, PlacementDecidesWhereTheRingHeightIsTaken)
{
    struct Case {
        int placement;
        double beforeMm;  // inset taken before the characters
    };
    // The ring is 3 mm high (15 points at 0.2 mm per point): Below takes all of it before the
    // path, Above none, Middle half.
    const Case cases[] = {{kPlacementBelow, 3.0}, {kPlacementAbove, 0.0}, {kPlacementMiddle, 1.5}};
    for (const Case& c : cases) {
        RingScene scene;
        scene.doc.design.lineStyles[1].placement = c.placement;
        scene.doc.upperLines = ringText({ringLine(kThree, 15)});
        const RingRecord ring = scene.run().at(0);
        const double top = scene.doc.design.lineStyles[1].topIndent;
        EXPECT_DOUBLE_EQ(ring.startInset, top) << c.placement;
        EXPECT_NEAR(ring.pathInset - ring.startInset, c.beforeMm, 1e-9) << c.placement;
        EXPECT_NEAR(ring.endInset - ring.startInset, 3.0, 1e-9) << c.placement;
        // After the ring, the inset moves on by the bottom indent.
        EXPECT_NEAR(scene.state.currentInset,
                    ring.endInset + scene.doc.design.lineStyles[1].bottomIndent, 1e-9);
    }
}

TEST(TextRingCircle, MinimalIndentTakesTheSmallestHeight)
{
    for (bool minimal : {false, true}) {
        RingScene scene;
        scene.doc.design.minimalIndent = minimal;
        // Without minimalIndent the ring takes the taller character's height, 4 mm; with it, the
        // smaller, 2 mm.
        const RichLine line = changedAt(ringLine(QStringLiteral("ОО"), 20),  // 4 mm
                                        1, [](CharFormat& f) { f.sizePt = 10; });  // 2 mm
        scene.doc.upperLines = ringText({line});
        const RingRecord ring = scene.run().at(0);
        EXPECT_NEAR(ring.height, minimal ? 2.0 : 4.0, 1e-9) << minimal;
    }
}

TEST(TextRingCircle, EveryLineGivesARingUpToTheLastStyle)
{
    RingScene scene;
    // The upper list has three lines, so three rings are expected; the third has no lower line.
    scene.doc.upperLines = ringText({ringLine(QStringLiteral("АБ")), ringLine({}), ringLine(QStringLiteral("ВГ"))});
    scene.doc.lowerLines = ringText({ringLine(QStringLiteral("ДЕ"))});
    const std::vector<RingRecord> rings = scene.run();
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(lineGlyphs(rings[0], true).size(), 2u);
    EXPECT_EQ(lineGlyphs(rings[0], false).size(), 2u);
    // The empty middle line lays only the invisible placeholder.
    ASSERT_EQ(rings[1].glyphs.size(), 1u);
    // The placeholder is almost without height, so the empty ring takes almost no room.
    EXPECT_LT(rings[1].height, 0.0001);
    EXPECT_TRUE(lineGlyphs(rings[2], true).empty());
    EXPECT_EQ(lineGlyphs(rings[2], false).size(), 2u);
    // Each ring starts deeper in than the previous one ended.
    for (std::size_t i = 1; i < rings.size(); ++i)
        EXPECT_GT(rings[i].startInset, rings[i - 1].endInset);

    // Lines past the fiftieth style are left out.
    RingScene many;
    // Sixty thin one-point lines, so the style limit rather than room decides the count.
    std::vector<RichLine> lines(60, ringLine(QStringLiteral("О"), 1));
    many.doc.upperLines = RichText(lines);
    EXPECT_EQ(many.run().size(), 50u);
}

TEST(TextRingCircle, RingsStopAtTheInsetLimit)
{
    RingScene scene;
    // With a 5 mm limit, the second ring still gets a record, marked as not laid and without
    // glyphs, and no third ring is made.
    scene.state.maxInset = 5.0;
    scene.doc.upperLines = ringText({ringLine(kThree), ringLine(kThree), ringLine(kThree)});
    const std::vector<RingRecord> rings = scene.run();
    // Ring 1 ends at 3.3 mm; ring 2's characters would reach 6.3 mm.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_TRUE(rings[0].laid);
    EXPECT_FALSE(rings[1].laid);
    EXPECT_TRUE(rings[1].glyphs.empty());
}

} // namespace
} // namespace kalmor
