#include "band_test_support.h"
#include "render/raster_marks.h"

#include "model/outline_builders.h"
#include "model/seal_design.h"
#include "render/band_drawing.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// Drawn at 1000 px with a 40 mm form: 25 px per mm, the outline 19 mm out.
constexpr int kSize = 1000;

SealDesign squareDesign()
{
    SealDesign design = startupDesign();
    design.shapeKind = ShapeKind::Rectangle;
    buildRectangle(design, 19.0, 19.0);
    return design;
}

Band pictureBand(const Bitmap& source, int count, double width = 1.5)
{
    Band band;
    band.source = &source;
    band.count = count;
    band.pictures = true;
    band.width1 = width;
    return band;
}

// A picture with one black column in its middle: every repetition leaves one
// short stroke across the band.
Bitmap middleColumn() { return picture([](int x, int) { return x == 25; }); }
Bitmap topHalf() { return picture([](int, int y) { return y < 10; }); }

// The square's band is 38 px deep (1.5 mm); these run along the middle of
// each side's band, clear of the corners.
std::vector<std::vector<QPoint>> squareSideMiddles()
{
    return {straightPath({70, 44}, {930, 44}), straightPath({956, 70}, {956, 930}),
            straightPath({930, 956}, {70, 956}), straightPath({44, 930}, {44, 70})};
}

TEST(BandOfPictures, RepetitionsPerSideOfASquare)
{
    struct Case {
        bool perSide;
        int count;
        int perSideExpected;
    };
    // Without perSide each side takes its share by length: round(count / 4).
    const Case cases[] = {{true, 4, 4}, {true, 1, 1}, {false, 12, 3}, {false, 20, 5}, {false, 28, 7}};
    const Bitmap source = middleColumn();
    for (const bool uniform : {true, false}) {
        for (const Case& c : cases) {
            const SealDesign design = squareDesign();
            RenderState state = freshState();
            Bitmap target = backgroundTarget(kSize);
            Band band = pictureBand(source, c.count);
            band.settings.perSide = c.perSide ? 1 : 0;
            band.settings.uniform = uniform ? 1 : 0;

            lineit(design, state, target, band, nullptr);

            for (const auto& path : squareSideMiddles())
                EXPECT_EQ(inkRuns(target, path), c.perSideExpected)
                    << "perSide " << c.perSide << " count " << c.count << " uniform " << uniform;
        }
    }
}

// Pictures stand upright seen from the centre: their top row lies on the
// outer edge of the band, on round and on polygonal outlines alike.
TEST(BandOfPictures, PictureTopLiesOnTheOuterEdge)
{
    const Bitmap source = topHalf();
    for (const bool square : {false, true}) {
        const SealDesign design = square ? squareDesign() : startupDesign();
        RenderState state = freshState();
        Bitmap target = backgroundTarget(kSize);

        lineit(design, state, target, pictureBand(source, 40), nullptr);

        // Top of the outline at y = 25; the band reaches to y = 63.
        EXPECT_EQ(target.pixel(500, 24), kBackground) << "square " << square;
        EXPECT_EQ(target.pixel(500, 30), 0u) << "square " << square;
        EXPECT_EQ(target.pixel(500, 58), kBackground) << "square " << square;
        EXPECT_EQ(target.pixel(500, 500), kBackground) << "square " << square;
        EXPECT_DOUBLE_EQ(state.currentInset, 1.5);
        EXPECT_DOUBLE_EQ(state.maxInset, 19.0);
    }
}

// The one-pixel arc pieces close up: no gap anywhere, the closing piece at
// angle 0 included.
TEST(BandOfPictures, CircleBandRunsAllAroundWithoutGaps)
{
    const SealDesign design = startupDesign();
    const Bitmap source = topHalf();
    RenderState state = freshState();
    Bitmap target = backgroundTarget(kSize);

    lineit(design, state, target, pictureBand(source, 40), nullptr);

    int missing = 0;
    for (const QPoint& p : circlePath(500, 470))
        missing += target.pixel(p.x(), p.y()) != 0u;
    EXPECT_EQ(missing, 0);
}

TEST(BandOfPictures, CircleRepeatsThePictureCountTimes)
{
    const SealDesign design = startupDesign();
    const Bitmap source = middleColumn();
    for (const int count : {1, 8, 40}) {
        RenderState state = freshState();
        Bitmap target = backgroundTarget(kSize);

        lineit(design, state, target, pictureBand(source, count), nullptr);

        EXPECT_EQ(inkRuns(target, circlePath(500, 465)), count);
    }
}

// Nothing to paint: a band without width takes no room; a white picture or
// one without pixels paints nothing but the band still takes its room.
TEST(BandOfPictures, EmptyBandsAndPictures)
{
    struct Case {
        const char* name;
        Bitmap source;
        double width;
        double insetAfter;
    };
    const Case cases[] = {
        {"width 0", topHalf(), 0.0, 0.0},
        {"all white", picture([](int, int) { return false; }), 1.5, 1.5},
        {"no pixels", Bitmap(), 1.5, 1.5},
        {"no columns", Bitmap(0, 20, PixelDepth::Mono1), 1.5, 1.5},
    };
    for (const bool square : {false, true}) {
        for (const Case& c : cases) {
            const SealDesign design = square ? squareDesign() : startupDesign();
            RenderState state = freshState();
            Bitmap target = backgroundTarget(200);
            const QImage before = target.image();

            lineit(design, state, target, pictureBand(c.source, 40, c.width), nullptr);

            EXPECT_EQ(target.image(), before) << c.name << " square " << square;
            EXPECT_DOUBLE_EQ(state.currentInset, c.insetAfter) << c.name << " square " << square;
        }
    }
}

// The final image reports each percentage once, in order, up to 100; a
// preview counts cells but reports nothing.
TEST(BandOfPictures, ProgressReportsOnlyChanges)
{
    const Bitmap source = topHalf();
    for (const bool square : {false, true}) {
        SealDesign design = square ? squareDesign() : startupDesign();
        design.pictures.statusPrefix = QStringLiteral("Наложение рамки: ");
        for (const bool finalImage : {true, false}) {
            RenderState state = freshState();
            state.finalRender = finalImage;
            RecordingProgress progress;
            Bitmap target = backgroundTarget(400);

            lineit(design, state, target, pictureBand(source, 40), &progress);

            EXPECT_GT(state.progressTotal, 0);
            EXPECT_EQ(state.progressCount, state.progressTotal);
            if (!finalImage) {
                EXPECT_TRUE(progress.percents.empty());
                continue;
            }
            ASSERT_FALSE(progress.percents.empty());
            for (size_t i = 1; i < progress.percents.size(); ++i)
                EXPECT_LT(progress.percents[i - 1], progress.percents[i]);
            EXPECT_EQ(progress.percents.back(), 100);
            EXPECT_LE(progress.percents.size(), 101u);
            for (const QString& prefix : progress.prefixes)
                EXPECT_EQ(prefix, design.pictures.statusPrefix);
        }
    }
}

// A radius typed in kilometres would take minutes of cells; the band is
// left unpainted, the render goes on.
TEST(BandOfPictures, AbsurdOutlineEndsQuickly)
{
    const Bitmap source = topHalf();
    for (const bool square : {false, true}) {
        SealDesign design = square ? squareDesign() : startupDesign();
        design.radiusMm = design.radiusXMm = design.radiusYMm = 5.0e6;
        if (square)
            buildRectangle(design, 5.0e6, 5.0e6);
        RenderState state = freshState();
        Bitmap target = backgroundTarget(200);

        lineit(design, state, target, pictureBand(source, 40), nullptr);

        EXPECT_DOUBLE_EQ(state.currentInset, 1.5);
    }
}

} // namespace
} // namespace kalmor
