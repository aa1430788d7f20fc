/*
 * Drives the shape editor of a startup document as a user would: choosing a shape kind, moving and
 * releasing the pointer on the canvas, stepping up-downs and typing into edits. Each test then
 * checks the design's radii and outline segments, together with the edit texts and the layout
 * shown for the kind. Pixels map to millimetres at 40 mm per 150 px, so 75 px from the centre is
 * 20 mm. The C locale keeps the expected decimal points fixed.
 */
#include "model/control_rules.h"
#include "model/shape_editing.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Canvas pixels: the centre is (75, 75); 40 mm span 150 pixels at start.
class ShapeEditing : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Each test starts from a fresh startup document. d refers to its design, so assigning a new
    // document to doc keeps d pointing at the new design.
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;

    void choose(ShapeKind kind)
    {
        QString error;
        ASSERT_TRUE(chooseShapeKind(doc, kind, &error)) << error.toStdString();
    }
    // Moves the pointer, lets the editor follow it, then releases and follows again, so each click
    // leaves the state a real move and release would.
    void click(int x, int y, PointerButton button = PointerButton::Left)
    {
        pointerMoved(d, x, y);
        followEditorPointer(d);
        QString error;
        ASSERT_TRUE(pointerReleased(doc, button, x, y, &error)) << error.toStdString();
        followEditorPointer(d);
    }
    QString text(int editNumber) const { return doc.controls.text(edit(editNumber)); }
};

TEST_F(ShapeEditing, CirclePlacedByPointerSetsAllRadiiAndBothEdits)
{
    choose(ShapeKind::Circle);
    EXPECT_FALSE(d.shapePlaced);
    // An offset of 40 by 30 px gives a radius of 50 px. At 40 mm per 150 px that is 13.333 mm,
    // which the edits show to 15 significant digits.
    click(75 + 40, 75 + 30);
    EXPECT_TRUE(d.shapePlaced);
    EXPECT_EQ(d.editorRadiusPx, 50);
    EXPECT_NEAR(d.radiusMm, 50.0 * 40 / 150, 1e-12);
    EXPECT_DOUBLE_EQ(d.radiusXMm, d.radiusMm);
    EXPECT_DOUBLE_EQ(d.radiusYMm, d.radiusMm);
    EXPECT_EQ(text(6), QStringLiteral("13.3333333333333"));
    EXPECT_EQ(text(7), text(6));

    // A placed shape ignores the pointer.
    const SealDesign placed = d;
    click(10, 10);
    EXPECT_EQ(d.radiusMm, placed.radiusMm);
}

TEST_F(ShapeEditing, PointerAtTheCornerIsClamped)
{
    choose(ShapeKind::Circle);
    // The corner is clamped to pixel (1, 1), and both radii are expected at 75 px. One pixel below
    // the centre then gives 2 px.
    EXPECT_TRUE(pointerMoved(d, 0, 0));
    EXPECT_EQ(d.editorPointerX, 1);
    EXPECT_EQ(d.editorPointerY, 1);
    EXPECT_EQ(d.editorRadiusPx, 75);
    EXPECT_EQ(d.editorHalfWidthPx, 75);
    pointerMoved(d, 75, 76);
    EXPECT_EQ(d.editorRadiusPx, 2);
}

TEST_F(ShapeEditing, StatusTextPadsTheXPartTo26Characters)
{
    // Row 0 is 75 px above the centre, so Y reads -20 mm. In the second call the Russian locale
    // writes the decimal with a comma.
    EXPECT_EQ(pointerStatusText(75, 0, 40),
              QStringLiteral("Координаты  X = 0 мм,     Y = -20 mm"));
    // 37 px at 40 mm is 9.8666 mm: one decimal.
    EXPECT_EQ(pointerStatusText(112, 75, 40, QLocale(QLocale::Russian)),
              QStringLiteral("Координаты  X = 9,9 мм,   Y = 0 mm"));
}

TEST_F(ShapeEditing, RectanglePlacedByPointerBuildsFourSegments)
{
    choose(ShapeKind::Rectangle);
    // 30 px right and 15 px up give half sizes of 8 and 4 mm, so segment 1 runs along y = -4 from
    // x = -8 to 8.
    click(75 + 30, 75 - 15);
    EXPECT_DOUBLE_EQ(d.radiusXMm, 8.0);
    EXPECT_DOUBLE_EQ(d.radiusYMm, 4.0);
    ASSERT_EQ(d.segmentCount, 4);
    EXPECT_DOUBLE_EQ(d.segments[1].x1, -8.0);
    EXPECT_DOUBLE_EQ(d.segments[1].y1, -4.0);
    EXPECT_DOUBLE_EQ(d.segments[1].x2, 8.0);
    EXPECT_DOUBLE_EQ(d.segments[1].y2, -4.0);
    EXPECT_EQ(text(6), QStringLiteral("8"));
    EXPECT_EQ(text(7), QStringLiteral("4"));
}

TEST_F(ShapeEditing, PolygonStartsAtTheBottomWhenPlacedAndAtTheTopWhenTyped)
{
    choose(ShapeKind::RegularPolygon);
    // A polygon starts with 3 corners; the test sets 4 before placing it.
    EXPECT_EQ(doc.controls.spinEdit2, 3);
    ASSERT_TRUE(setCornerSpin(doc, 4, nullptr));
    // Placed by the pointer, the first corner lies straight below the centre at (0, 20). Typed
    // later, it lies above at (0, -10).
    click(75, 75 + 75);  // radius 75 px = 20 mm
    ASSERT_EQ(d.segmentCount, 4);
    EXPECT_NEAR(d.segments[1].x1, 0.0, 1e-9);
    EXPECT_NEAR(d.segments[1].y1, 20.0, 1e-9);

    // A new corner count waits for the next radius edit.
    ASSERT_TRUE(setCornerSpin(doc, 6, nullptr));
    EXPECT_EQ(d.segmentCount, 4);
    // Typing a radius of 10 mm rebuilds the polygon with the 6 corners now set.
    ASSERT_TRUE(setControlText(doc, edit(6), QStringLiteral("10"), nullptr));
    ASSERT_EQ(d.segmentCount, 6);
    EXPECT_NEAR(d.segments[1].x1, 0.0, 1e-9);
    EXPECT_NEAR(d.segments[1].y1, -10.0, 1e-9);
}

TEST_F(ShapeEditing, PolylineRightClickDropsTheOpenSegmentAndResumes)
{
    choose(ShapeKind::Polyline);
    EXPECT_EQ(d.segmentCount, 0);
    EXPECT_EQ(text(6), QStringLiteral("0"));
    // Three clicks leave two finished segments and a third still following the pointer.
    click(45, 45);
    click(105, 45);
    click(105, 105);
    EXPECT_EQ(d.segmentCount, 3);
    EXPECT_TRUE(d.polylineOpenSegment);
    EXPECT_EQ(doc.controls.spinEdit2, 2);  // the last finished segment

    // A right click drops the open segment. Segment 2 ends where it was clicked, 30 px below the
    // centre, which is 8 mm.
    click(105, 105, PointerButton::Right);
    EXPECT_EQ(d.segmentCount, 2);
    EXPECT_FALSE(d.polylineOpenSegment);
    EXPECT_FALSE(d.polylineRubberBand);
    EXPECT_FALSE(d.shapePlaced);
    EXPECT_DOUBLE_EQ(d.segments[2].x2, d.segments[2].x1);  // ends where it was clicked
    EXPECT_DOUBLE_EQ(d.segments[2].y2, 8.0);
    EXPECT_EQ(doc.controls.spinEdit2, 2);
    EXPECT_EQ(text(8), QStringLiteral("8"));

    // A second right click starts following the pointer again without adding a segment.
    click(75, 75, PointerButton::Right);
    EXPECT_TRUE(d.polylineRubberBand);
    EXPECT_EQ(d.segmentCount, 2);
}

TEST_F(ShapeEditing, PolylineFirstClickSelectsSegmentOneWithinTheSpinRange)
{
    choose(ShapeKind::Polyline);
    click(45, 45);
    EXPECT_EQ(d.segmentCount, 1);
    EXPECT_EQ(doc.controls.spinEdit2, 1);
    // With one segment the spin range is 1 to 1, so the selected segment stays inside it.
    const ShapeEditorLayout layout = shapeEditorLayout(d);
    EXPECT_EQ(layout.spinMinimum, 1);
    EXPECT_EQ(layout.spinMaximum, 1);
}

TEST_F(ShapeEditing, PolylineIgnoresADoubleClickAndStopsAtTheTableSize)
{
    choose(ShapeKind::Polyline);
    click(45, 45);
    click(45, 45);  // the second click of a double click
    EXPECT_EQ(d.segmentCount, 1);

    // No click repeats the previous point, so each would add a segment. Even so, the count must
    // stop at kMaxOutlineSegments, and no kept segment may have zero length.
    for (int k = 0; k < kMaxOutlineSegments + 10; ++k)
        click(10 + k % 100, 20 + k % 7);
    EXPECT_EQ(d.segmentCount, kMaxOutlineSegments);
    for (int k = 2; k <= d.segmentCount; ++k) {
        const OutlineSegment& s = d.segments[std::size_t(k - 1)];
        EXPECT_FALSE(s.x1 == s.x2 && s.y1 == s.y2) << "segment " << k - 1 << " has no length";
    }
}

TEST_F(ShapeEditing, LayoutFollowsTheKind)
{
    struct Case {
        ShapeKind kind;
        const char* start;
        bool second, ends, spin, checks;
    };
    const Case cases[] = {
        {ShapeKind::Polyline, "X1", true, true, true, true},
        {ShapeKind::RegularPolygon, "Радиус", false, false, true, true},
        {ShapeKind::Ellipse, "Радиус X", true, false, false, false},
        {ShapeKind::Circle, "Радиус", false, false, false, false},
        {ShapeKind::Rectangle, "Радиус X", true, false, false, true},
    };
    // Each kind sets its start label and which control groups show. Among speed buttons 4 to 8,
    // only the one numbered 3 plus the kind's value is down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        choose(c.kind);
        const ShapeEditorLayout layout = shapeEditorLayout(d);
        EXPECT_EQ(layout.startLabel, QString::fromUtf8(c.start));
        EXPECT_EQ(layout.secondShown, c.second);
        EXPECT_EQ(layout.endsShown, c.ends);
        EXPECT_EQ(layout.spinShown, c.spin);
        EXPECT_EQ(layout.polygonalChecksShown, c.checks);
        for (int b = 4; b <= 8; ++b)
            EXPECT_EQ(doc.controls.speedButtonsDown[std::size_t(b)], b == 4 + int(c.kind) - 1);
    }
}

TEST_F(ShapeEditing, StepArrowsFollowTheirRules)
{
    struct Case {
        int upDown;
        const char* before;
        int direction;
        const char* after;
    };
    // The cases pin each up-down's limits, such as 1000 staying 1000 and 1500 on up-down 18
    // stepping to 999, and how each one steps across zero.
    const Case cases[] = {
        {1, "0.05", -1, "0"}, {1, "0.4", -1, "0.3"}, {3, "-0.4", 1, "0.5"},
        {5, "40", 1, "41"},   {5, "1000", 1, "1000"}, {5, "0", -1, "1"},
        {11, "-0.3", -1, "0.2"}, {29, "0.3", 1, "0.4"}, {31, "0", -1, "-0.1"},
        {13, "100", 1, "100"}, {13, "-7", -1, "-8"}, {18, "1500", 1, "999"},
        {6, "19", -1, "18.9"}, {6, "0", -1, "-0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.upDown) + " " + c.before);
        // Each case restarts from a fresh document, so no case sees an earlier case's values.
        doc = startupDocument();
        const ControlText field = *upDownEdit(c.upDown);
        ASSERT_TRUE(setControlText(doc, field, QString::fromUtf8(c.before), nullptr));
        QString error;
        ASSERT_TRUE(stepUpDown(doc, c.upDown, c.direction, &error)) << error.toStdString();
        EXPECT_EQ(doc.controls.text(field), QString::fromUtf8(c.after));
    }
    // The radius takes the absolute value of what the arrow wrote.
    EXPECT_FALSE(upDownEdit(21).has_value()) << "the ring selector steps no edit";
    EXPECT_DOUBLE_EQ(d.radiusMm, 0.1);

    // An unreadable text is refused, and stepping up-down 2 must then fail with a message.
    ASSERT_TRUE(setControlText(doc, edit(2), QStringLiteral("x"), nullptr) == false);
    QString error;
    EXPECT_FALSE(stepUpDown(doc, 2, 1, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ShapeEditing, HalfTypedNumbersChangeNeitherTheDesignNorTheStoredText)
{
    // Partial or malformed input is refused with a message. Neither the edit's text nor the frame
    // width moves from 0.4.
    for (const char* typed : {"-", "1,,", "", "abc"}) {
        SCOPED_TRACE(typed);
        QString error;
        EXPECT_FALSE(tryControlText(doc, edit(1), QString::fromUtf8(typed), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(text(1), QStringLiteral("0.4"));
        EXPECT_DOUBLE_EQ(d.frameLine1Width, 0.4);
    }
    // A comma is taken as the decimal point even under the C locale.
    EXPECT_TRUE(tryControlText(doc, edit(1), QStringLiteral("0,7"), nullptr));
    EXPECT_DOUBLE_EQ(d.frameLine1Width, 0.7);
}

} // namespace
} // namespace kalmor
