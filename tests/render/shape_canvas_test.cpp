/*
 * Tests that the shape editor canvas draws a placed outline in black, filled white, with a red
 * cross at the centre, that it scales the outline by the form size, and that a shape not yet
 * placed follows the pointer. Each check draws through drawn(), so the design always follows the
 * pointer before the canvas is painted.
 */
#include "model/design_document.h"
#include "model/outline_builders.h"
#include "model/shape_editing.h"
#include "raster/raster_surface.h"
#include "render/shape_editor_canvas.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

constexpr Colour kBlack = 0;
constexpr Colour kRed = 0x0000FF;

// Sizes the canvas through drawShapeCanvas (150 by 150 here) after followEditorPointer has moved
// any unplaced shape to the pointer.
Bitmap drawn(SealDesign& design)
{
    followEditorPointer(design);
    Bitmap canvas;
    drawShapeCanvas(design, canvas);
    return canvas;
}

TEST(ShapeCanvas, PlacedCircleAndTheRedCross)
{
    SealDesign d = startupDocument().design;  // circle of 19 mm: 71 pixels at 40 mm
    const Bitmap canvas = drawn(d);
    ASSERT_EQ(canvas.width(), 150);
    ASSERT_EQ(canvas.height(), 150);
    // The 71 pixel radius from the centre at 75 puts the outline's outermost pixel at 75 - 71 = 4,
    // so column 3 stays white.
    EXPECT_EQ(canvas.pixel(4, 75), kBlack);
    EXPECT_EQ(canvas.pixel(3, 75), kWhite);
    EXPECT_EQ(canvas.pixel(75, 4), kBlack);
    EXPECT_EQ(canvas.pixel(40, 75), kWhite);  // filled white inside
    // The cross spans three pixels on each side of the centre, 72 to 78; 79 is white.
    for (int k = 72; k <= 78; ++k) {
        EXPECT_EQ(canvas.pixel(75, k), kRed) << k;
        EXPECT_EQ(canvas.pixel(k, 75), kRed) << k;
    }
    EXPECT_EQ(canvas.pixel(75, 79), kWhite);
    EXPECT_EQ(canvas.pixel(79, 75), kWhite);
}

TEST(ShapeCanvas, FormSizeScalesThePlacedOutline)
{
    SealDesign d = startupDocument().design;
    d.shapeKind = ShapeKind::Rectangle;
    buildRectangle(d, 8.0, 4.0);  // 30 x 15 pixels at 40 mm
    Bitmap canvas = drawn(d);
    // Half sizes 30 and 15 put the top edge on row 75 - 15 = 60; row 59 above it is white.
    EXPECT_EQ(canvas.pixel(75 - 30, 75 - 15), kBlack);
    EXPECT_EQ(canvas.pixel(75 + 10, 75 - 15), kBlack);
    EXPECT_EQ(canvas.pixel(75 + 10, 75 - 16), kWhite);

    // Doubling the form size halves the scale, so the top edge moves to row 75 - 8 = 67.
    d.formSizeMm = 80;  // the same outline at half the scale
    canvas = drawn(d);
    EXPECT_EQ(canvas.pixel(75 + 10, 75 - 15), kWhite);
    EXPECT_EQ(canvas.pixel(75 + 10, 75 - 8), kBlack);  // 7.5 px rounds to 8
}

TEST(ShapeCanvas, ShapeNotYetPlacedFollowsThePointer)
{
    DesignDocument doc = startupDocument();
    ASSERT_TRUE(chooseShapeKind(doc, ShapeKind::Rectangle, nullptr));
    // With the pointer at (95, 85), the unplaced rectangle's top edge runs through row 65 and its
    // right edge through column 95.
    pointerMoved(doc.design, 75 + 20, 75 + 10);
    Bitmap canvas = drawn(doc.design);
    EXPECT_EQ(canvas.pixel(75, 75 - 10), kBlack);
    EXPECT_EQ(canvas.pixel(75 + 20, 75), kBlack);
    EXPECT_EQ(canvas.pixel(4, 75), kWhite);  // the old circle is gone

    // A polyline draws its segments, the last one ending at the pointer.
    ASSERT_TRUE(chooseShapeKind(doc, ShapeKind::Polyline, nullptr));
    pointerMoved(doc.design, 30, 30);
    ASSERT_TRUE(pointerReleased(doc, PointerButton::Left, 30, 30, nullptr));
    // The last segment runs from the released point (30, 30) to the pointer (30, 120), down column
    // 30.
    pointerMoved(doc.design, 30, 120);
    canvas = drawn(doc.design);
    EXPECT_EQ(canvas.pixel(30, 100), kBlack);
    EXPECT_EQ(canvas.pixel(31, 100), kWhite);
}

} // namespace
} // namespace kalmor
