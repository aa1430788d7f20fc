#include "band_test_support.h"

#include "model/design_document.h"
#include "model/outline_builders.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

constexpr Colour kMarker = 0x123456;

// The start-up document without its centre picture and with an empty ring
// 1 that takes no indents, so the frame and the outline line can be seen
// and measured on their own. Only the empty ring's invisible placeholder
// (0.00001 mm) stays, hence the tolerance on insets.
DesignDocument outlineLayersOnly()
{
    DesignDocument document = startupDocument();
    document.design.centrePictureEnabled[1] = 0;
    document.design.lineStyles[1].topIndent = 0.0;
    document.design.lineStyles[1].bottomIndent = 0.0;
    return document;
}

constexpr double kInsetTolerance = 1e-4;

// A closed polyline square of half-side 10 mm; the selected segment's start
// fills the semi-axis fields as the shape editor does.
void polylineSquare(SealDesign& design, int segments)
{
    buildRectangle(design, 10.0, 10.0);
    design.shapeKind = ShapeKind::Polyline;
    design.segmentCount = segments;
    design.shapePlaced = false;  // polylines stay unplaced while drawn
    design.radiusXMm = design.radiusMm = 0.0;
    design.radiusYMm = -10.0;
}

TEST(SealRenderer, RefusesWithoutAnOutline)
{
    struct Case {
        const char* name;
        std::function<void(SealDesign&)> setUp;
        RenderOutcome outcome;
    };
    const Case cases[] = {
        {"start-up circle", [](SealDesign&) {}, RenderOutcome::Drawn},
        {"circle not placed", [](SealDesign& d) { d.shapePlaced = false; }, RenderOutcome::NoOutline},
        {"ellipse not placed",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Ellipse;
             d.shapePlaced = false;
         },
         RenderOutcome::NoOutline},
        {"rectangle button pressed, not placed",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Rectangle;
             d.shapePlaced = false;
         },
         RenderOutcome::NoOutline},
        {"polyline without segments",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Polyline;
             d.segmentCount = 0;
         },
         RenderOutcome::NoOutline},
        {"polyline whose only segment follows the pointer",
         [](SealDesign& d) {
             polylineSquare(d, 1);
             d.polylineRubberBand = d.polylineOpenSegment = true;
         },
         RenderOutcome::NoOutline},
        {"polyline of two, the last one open",
         [](SealDesign& d) {
             polylineSquare(d, 2);
             d.polylineRubberBand = d.polylineOpenSegment = true;
         },
         RenderOutcome::Drawn},
        {"placed rectangle without segments",
         [](SealDesign& d) {
             d.shapeKind = ShapeKind::Rectangle;
             d.segmentCount = 0;
         },
         RenderOutcome::EmptyOutline},
    };
    for (const Case& c : cases) {
        DesignDocument document = startupDocument();
        c.setUp(document.design);
        RenderState state;
        Bitmap target(100, 100, PixelDepth::Rgb32);
        target.fill(kMarker);

        const RenderOutcome outcome = preview(document, state, target, false, nullptr);

        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(hasOutline(document.design), c.outcome != RenderOutcome::NoOutline) << c.name;
        // A refusal leaves the target alone; anything else starts from the background.
        EXPECT_EQ(target.pixel(0, 0), c.outcome == RenderOutcome::NoOutline ? kMarker : kBackground)
            << c.name;
    }
    EXPECT_EQ(refusalMessage(RenderOutcome::NoOutline), QStringLiteral("Установите форму!"));
    EXPECT_TRUE(refusalMessage(RenderOutcome::Drawn).isEmpty());
}

// The start-up seal at 1000 px: the frame rings, then the outline line 1.0 mm
// further in (pixel radii 450 down to 442), white inside.
TEST(SealRenderer, StartupSealLayersAndInsets)
{
    DesignDocument document = outlineLayersOnly();
    RenderState state;
    Bitmap target = backgroundTarget(1000);

    ASSERT_EQ(preview(document, state, target, true, nullptr), RenderOutcome::Drawn);

    EXPECT_EQ(target.pixel(10, 500), kBackground);
    EXPECT_EQ(target.pixel(30, 500), 0u);      // frame line 1
    EXPECT_EQ(target.pixel(40, 500), kWhite);  // the gap
    EXPECT_EQ(target.pixel(47, 500), 0u);      // frame line 2
    EXPECT_EQ(target.pixel(54, 500), 0u);      // outline line, 50..57
    EXPECT_EQ(target.pixel(60, 500), kWhite);
    EXPECT_EQ(target.pixel(500, 500), kWhite);  // no centre picture, no centre text

    EXPECT_EQ(state.imageCentreX, 500);
    EXPECT_EQ(state.imageCentreY, 500);
    EXPECT_EQ(state.imageSizePx, 1000);
    EXPECT_TRUE(state.finalRender);
    EXPECT_DOUBLE_EQ(state.maxInset, 19.0);
    // Frame 1.0, outline line 0.3 taken back: the centre starts at its outer edge.
    EXPECT_NEAR(state.currentInset, 1.0, kInsetTolerance);
    EXPECT_DOUBLE_EQ(document.design.innerRadiusMm, 19.0);
    EXPECT_TRUE(document.design.imageCreated);
    EXPECT_EQ(document.design.pictures.fontMetricsKey, QStringLiteral("noname"));
}

TEST(SealRenderer, PreviewDoesNotMarkTheImageCreated)
{
    DesignDocument document = outlineLayersOnly();
    RenderState state;
    Bitmap target(140, 140, PixelDepth::Rgb565);
    preview(document, state, target, false, nullptr);
    EXPECT_FALSE(document.design.imageCreated);
    EXPECT_FALSE(state.finalRender);
}

// Without frame and outline line nothing limits the inner layers.
TEST(SealRenderer, NoFrameNoLineLeavesTheLimitOpen)
{
    DesignDocument document = outlineLayersOnly();
    SealDesign& design = document.design;
    design.frameLine1Width = design.frameGap = design.frameLine2Width = 0.0;
    design.outlineLineWidth = 0.0;
    RenderState state;
    Bitmap target = backgroundTarget(200);

    preview(document, state, target, false, nullptr);

    EXPECT_EQ(state.maxInset, kNoLimit);
    EXPECT_NEAR(state.currentInset, 0.0, kInsetTolerance);
    EXPECT_EQ(target.pixel(100, 100), kBackground);
    EXPECT_EQ(target.pixel(10, 100), kBackground);
}

// The open last segment of a polyline is not drawn, and the segment count
// is back afterwards. The depth of a polyline comes from its outline, not
// from the selected segment's start (x = 0 here), so the outline line inside
// the frame is drawn too.
TEST(SealRenderer, PolylineLeavesOutItsOpenSegmentForThisRenderOnly)
{
    DesignDocument document = outlineLayersOnly();
    polylineSquare(document.design, 4);
    document.design.polylineOpenSegment = true;
    RenderState state;
    Bitmap target = backgroundTarget(1000);

    ASSERT_EQ(preview(document, state, target, false, nullptr), RenderOutcome::Drawn);

    EXPECT_EQ(document.design.segmentCount, 4);
    // The square spans 250..750; segment 4 is its left side.
    EXPECT_EQ(target.pixel(500, 255), 0u);  // top, frame line 1
    EXPECT_EQ(target.pixel(745, 500), 0u);  // right
    EXPECT_EQ(target.pixel(500, 745), 0u);  // bottom
    EXPECT_EQ(target.pixel(255, 500), kBackground);
    EXPECT_DOUBLE_EQ(state.maxInset, 10.0);
    EXPECT_EQ(target.pixel(500, 250 + 27), 0u);  // outline line, 1.0..1.3 mm in
    EXPECT_NEAR(state.currentInset, 1.0, kInsetTolerance);
}

// A polyline whose only segment is still open has nothing left to draw: the
// target is cleared and the segment is back for the next render.
TEST(SealRenderer, PolylineEmptiedByItsOpenSegmentGetsItBack)
{
    DesignDocument document = outlineLayersOnly();
    polylineSquare(document.design, 1);
    document.design.polylineOpenSegment = true;
    RenderState state;
    Bitmap target(100, 100, PixelDepth::Rgb32);
    target.fill(kMarker);

    EXPECT_EQ(preview(document, state, target, false, nullptr), RenderOutcome::EmptyOutline);

    EXPECT_EQ(document.design.segmentCount, 1);
    EXPECT_EQ(target.pixel(50, 50), kBackground);
}

// Progress comes from the frame of pictures under its layer name, and the
// status is cleared once the render ends.
TEST(SealRenderer, FinalRenderReportsTheFrameAndClears)
{
    DesignDocument document = outlineLayersOnly();
    document.design.frameOfPictures = true;
    for (const bool finalImage : {true, false}) {
        RenderState state;
        RecordingProgress progress;
        Bitmap target(300, 300, PixelDepth::Rgb565);

        preview(document, state, target, finalImage, &progress);

        EXPECT_EQ(progress.clears, 1);
        EXPECT_EQ(progress.percents.empty(), !finalImage);
        // Other layers may report too; the frame's reports come first.
        std::vector<int> frame;
        for (size_t i = 0; i < progress.prefixes.size(); ++i)
            if (progress.prefixes[i] == QStringLiteral("Наложение рамки: "))
                frame.push_back(progress.percents[i]);
        EXPECT_EQ(frame.empty(), !finalImage);
        if (finalImage) {
            EXPECT_EQ(progress.prefixes.front(), QStringLiteral("Наложение рамки: "));
            EXPECT_EQ(frame.back(), 100);
        }
    }
}

} // namespace
} // namespace kalmor
