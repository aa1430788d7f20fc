/*
 * Tests the rules that turn what is typed into the panel's edits, or set on its check boxes, track
 * bars and spin controls, into SealDesign fields and back into the shown text. Each test starts
 * from startupDocument() with the C locale as the default, so a typed comma is still read while
 * rewritten text comes out with a point. Numeric edits go through setControlText or
 * tryControlText: the field's own clamp runs first, then a value outside the field's range is
 * refused and neither the design nor the edit changes. Further tests cover arrow steps, showing a
 * ring's style, polyline outline edits and the circle radius.
 */
#include "model/control_rules.h"
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalmor {
namespace {

// The rules rewrite some edits in the user's locale; the expectations below
// are written with a point.
class ControlRules : public ::testing::Test {
protected:
    // The C locale makes any rewritten edit text use a point; TearDown puts the system locale back
    // so later tests in the same process see their usual default.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Each fixture starts from the startup document; the table-driven tests also reset it per
    // case.
    DesignDocument doc = startupDocument();

    // Converts the UTF-8 literal and forwards the optional error pointer; the result is
    // setControlText's, false when the text is refused.
    bool set(ControlText id, const char* text, QString* error = nullptr)
    {
        return setControlText(doc, id, QString::fromUtf8(text), error);
    }
};

TEST_F(ControlRules, NumericEditsClampAndStore)
{
    // One typed edit: the control, its text, an accessor for the design field it feeds, the value
    // expected there and the edit's text afterwards.
    struct Case {
        ControlText control;
        const char* text;
        std::function<double(const SealDesign&)> field;
        double stored;
        const char* shown;  // the edit's text afterwards
    };
    // Where stored differs from the typed number, the field's lower clamp applied: "0" for a
    // character width stores 1, and "-5" for an underline count stores 1. Where shown differs from
    // text, the edit was rewritten with the stored value and a point, as "0,45" becomes "0.45" and
    // "-2" for mm per point becomes "0.1". Otherwise the typed text is kept even when it was
    // clamped, as with "-2" for the underline width.
    const Case cases[] = {
        {labeledEdit(1), "-0,5", [](auto& d) { return d.lineStyles[1].topIndent; }, -0.5, "-0,5"},
        {labeledEdit(3), "-250", [](auto& d) { return d.lineStyles[1].offsetPct; }, -250, "-250"},
        {labeledEdit(4), "0", [](auto& d) { return d.lineStyles[1].charWidthPct; }, 1, "0"},
        {labeledEdit(5), "-2", [](auto& d) { return d.lineStyles[1].underline.width; }, 0, "-2"},
        {labeledEdit(7), "-5", [](auto& d) { return d.lineStyles[1].underline.count; }, 1, "-5"},
        {labeledEdit(9), "0", [](auto& d) { return d.centreCharWidthPct; }, 1, "0"},
        {labeledEdit(11), "-5", [](auto& d) { return d.centrePictureInts[1 + kCentreWidthPct]; }, -5, "-5"},
        {labeledEdit(14), "-1,5", [](auto& d) { return d.centrePictureOffset[1 + kCentreOffsetY]; }, -1.5, "-1,5"},
        {labeledEdit(17), "-1", [](auto& d) { return d.centreLineSpacing; }, 0, "0"},
        {labeledEdit(13), "0,45", [](auto& d) { return d.outlineLineWidth; }, 0.45, "0.45"},
        {labeledEdit(18), "0.5", [](auto& d) { return d.sheetWidthCm; }, 1, "1"},
        {labeledEdit(20), "-3", [](auto& d) { return d.printPosXcm; }, 0, "0"},
        {edit(1), "-1", [](auto& d) { return d.frameLine1Width; }, 0, "-1"},
        {edit(4), "2,5", [](auto& d) { return d.framePictureBand.width; }, 2.5, "2,5"},
        {edit(5), "0", [](auto& d) { return d.framePictureBand.count; }, 1, "0"},
        {edit(10), "-1", [](auto& d) { return d.charSpacing; }, 0, "-1"},
        {edit(11), "-2", [](auto& d) { return d.mmPerPoint; }, 0.1, "0.1"},
        {edit(15), "0", [](auto& d) { return d.centreMmPerPoint; }, 0.1, "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlCaption(c.control).toStdString() + " <- " + c.text);
        // Reset so each case starts from the startup values rather than the previous case's
        // result.
        doc = startupDocument();
        QString error;
        // ASSERT ends the case when the edit is refused, so the field checks never run on stale
        // values; the error text is printed with the failure.
        ASSERT_TRUE(set(c.control, c.text, &error)) << error.toStdString();
        // DOUBLE_EQ allows a few ulps, so a value parsed from text such as "0,45" matches the
        // literal.
        EXPECT_DOUBLE_EQ(c.field(doc.design), c.stored);
        EXPECT_EQ(doc.controls.text(c.control), QString::fromUtf8(c.shown));
    }
}

TEST_F(ControlRules, SizeInMillimetresFollowsSizeAndScale)
{
    // Setting the centre scale recomputes the centre size-in-millimetres edit from the startup
    // centre font size of 15 pt.
    ASSERT_TRUE(set(edit(15), "0,4"));
    EXPECT_EQ(doc.controls.text(edit(16)), "6");  // 15 pt * 0.4
    // A new font size recomputes the same edit with the kept scale: 20 * 0.4 = 8.
    ASSERT_TRUE(set(ControlText::FontSizeCentre, "20"));
    EXPECT_EQ(doc.controls.text(edit(16)), "8");
    // The other scale edit drives its own millimetre edit, edit(12): 0.3 times 15 pt gives 4.5.
    ASSERT_TRUE(set(edit(11), "0.3"));
    EXPECT_EQ(doc.controls.text(edit(12)), "4.5");
    // An emptied scale edit changes nothing.
    ASSERT_TRUE(set(edit(11), ""));
    // The set above still returned true; unlike an empty FontSize in the next test, an empty scale
    // is accepted and just ignored.
    EXPECT_EQ(doc.design.mmPerPoint, 0.3);
}

TEST_F(ControlRules, TextThatIsNoNumberIsAnErrorAndChangesNothing)
{
    // A copy of the whole design, so the target field can be compared after the refused edit.
    const SealDesign before = doc.design;
    QString error;
    // Refused text returns false and fills error with the edit's caption and the text as typed.
    EXPECT_FALSE(set(labeledEdit(1), "abc", &error));
    EXPECT_TRUE(error.contains("Отступ сверху")) << error.toStdString();
    EXPECT_TRUE(error.contains("abc"));
    EXPECT_EQ(doc.design.lineStyles[1].topIndent, before.lineStyles[1].topIndent);
    EXPECT_EQ(doc.controls.text(labeledEdit(1)), "abc");  // the edit keeps what was typed

    EXPECT_FALSE(set(labeledEdit(4), "12.5", &error));  // a percentage is a whole number
    EXPECT_TRUE(error.contains("Ширина симв."));
    // An empty font size is refused, while the emptied scale edit above was accepted.
    EXPECT_FALSE(set(ControlText::FontSize, "", &error));
    // After both refusals the character width still holds its startup 100.
    EXPECT_EQ(doc.design.lineStyles[1].charWidthPct, 100);
}

// A number no control could hold is refused whole, after the field's own
// clamp: the design and the stored text stay, and the message names the
// field and its range. The range's own end is taken.
TEST_F(ControlRules, NumbersOutsideTheFieldsRangeAreRefused)
{
    // refused lies past the field's range; edge must be taken; stored is what edge leaves in the
    // field once the field's clamp has run.
    struct Case {
        ControlText control;
        const char* refused;
        const char* edge;
        std::function<double(const SealDesign&)> field;
        double stored;  // what the edge stores
    };
    // The edges show the clamp running before the range check: radius "-1000" stores 1000, centre
    // character height "-5" stores 1, and spacing "0" stays 0. A refused number is refused whole
    // even where the clamp would have pulled it back in range, as with a character width of
    // 2000000000.
    const Case cases[] = {
        {edit(1), "1e10", "1000", [](auto& d) { return d.frameLine1Width; }, 1000},
        {edit(3), "1000.001", "-1e300", [](auto& d) { return d.frameGap; }, 0},  // clamped, then in range
        {edit(5), "10001", "10000", [](auto& d) { return d.framePictureBand.count; }, 10000},
        {edit(6), "-1000.5", "-1000", [](auto& d) { return d.radiusMm; }, 1000},
        {edit(10), "5e3", "0", [](auto& d) { return d.charSpacing; }, 0},
        {edit(11), "0.0009", "0.001", [](auto& d) { return d.mmPerPoint; }, 0.001},
        {edit(15), "100.5", "100", [](auto& d) { return d.centreMmPerPoint; }, 100},
        {labeledEdit(1), "-1e300", "-1000", [](auto& d) { return d.lineStyles[1].topIndent; }, -1000},
        {labeledEdit(3), "-10001", "-10000", [](auto& d) { return d.lineStyles[1].offsetPct; }, -10000},
        {labeledEdit(4), "2000000000", "10000", [](auto& d) { return d.lineStyles[1].charWidthPct; }, 10000},
        {labeledEdit(5), "1001", "1000", [](auto& d) { return d.lineStyles[1].underline.width; }, 1000},
        {labeledEdit(10), "10001", "-5", [](auto& d) { return d.centreCharHeightPct; }, 1},
        {labeledEdit(11), "100001", "-100000", [](auto& d) { return d.centrePictureInts[1 + kCentreWidthPct]; }, -100000},
        {labeledEdit(15), "1e10", "1000", [](auto& d) { return d.centrePictureOffset[1 + kCentreOffsetX]; }, 1000},
        {labeledEdit(16), "1e10", "1000", [](auto& d) { return d.centreCharSpacing; }, 1000},
        {labeledEdit(19), "1000.01", "1000", [](auto& d) { return d.sheetHeightCm; }, 1000},
        {labeledEdit(21), "2000", "1000", [](auto& d) { return d.printPosYcm; }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlCaption(c.control).toStdString() + " <- " + c.refused);
        doc = startupDocument();
        // The field and the edit text are captured so the refusal can be shown to leave both
        // exactly as they were.
        const double before = c.field(doc.design);
        const QString textBefore = doc.controls.text(c.control);
        QString error;
        EXPECT_FALSE(tryControlText(doc, c.control, QString::fromUtf8(c.refused), &error));
        // The message quotes the control's caption in guillemets, followed by the out-of-range
        // phrase.
        EXPECT_TRUE(error.contains("«" + controlCaption(c.control) + "» вне пределов")) << error.toStdString();
        EXPECT_EQ(c.field(doc.design), before);
        EXPECT_EQ(doc.controls.text(c.control), textBefore);

        // ASSERT, because the stored check below means nothing when the edge itself is refused.
        ASSERT_TRUE(tryControlText(doc, c.control, QString::fromUtf8(c.edge), &error)) << error.toStdString();
        EXPECT_DOUBLE_EQ(c.field(doc.design), c.stored);
    }
}

// A polyline's outline edits hold coordinates, which may be negative.
TEST_F(ControlRules, OutlineCoordinatesKeepTheLengthRange)
{
    SealDesign& d = doc.design;
    // A one-segment polyline from (0,0) to (3,4); setCornerSpin(doc, 1) selects segment 1, so the
    // outline edits feed its coordinates.
    d.shapeKind = ShapeKind::Polyline;
    d.segmentCount = 1;
    d.segments[1] = {0, 0, 3, 4};
    ASSERT_TRUE(setCornerSpin(doc, 1, nullptr));
    QString error;
    // edit(9) holds the selected segment's y2, and the message names it Y2 with the millimetre
    // length range.
    EXPECT_FALSE(tryControlText(doc, edit(9), QStringLiteral("-1e10"), &error));
    EXPECT_TRUE(error.contains("«Y2» вне пределов -1000..1000 мм")) << error.toStdString();
    EXPECT_EQ(d.segments[1].y2, 4);
    // Coordinates take the negative end of that range, unlike the radius edits, which store the
    // absolute value.
    ASSERT_TRUE(tryControlText(doc, edit(7), QStringLiteral("-1000"), &error));
    EXPECT_EQ(d.segments[1].y1, -1000);
}

// An arrow that would step past the range stops with the message, and the
// edit keeps the last number taken.
TEST_F(ControlRules, AStepPastTheRangeIsRefused)
{
    // The width sits at the top of its range, so one step up would leave it.
    ASSERT_TRUE(set(edit(1), "1000"));
    // A marker that must come through the refused step unchanged.
    doc.design.lastStepValue = 0.5;
    QString error;
    // Stepping up-down 1 upward by 0.1 would give 1000.1, beyond the range.
    EXPECT_FALSE(stepUpDown(doc, 1, 1, &error));
    EXPECT_TRUE(error.contains("Толщина линии 1")) << error.toStdString();
    EXPECT_EQ(doc.controls.text(edit(1)), "1000");
    EXPECT_EQ(doc.design.frameLine1Width, 1000);
    EXPECT_EQ(doc.design.lastStepValue, 0.5);
    // A step down stays in range: 1000 - 0.1 = 999.9.
    ASSERT_TRUE(stepUpDown(doc, 1, -1, &error));
    EXPECT_EQ(doc.design.frameLine1Width, 999.9);
}

TEST_F(ControlRules, SettingTheCurrentValueRunsNoRule)
{
    // The field is changed behind the edit's back; had the rule run for the unchanged text, 5.0
    // would become 0.2 again.
    doc.design.lineStyles[1].topIndent = 5.0;
    ASSERT_TRUE(set(labeledEdit(1), "0.2"));  // already the text
    EXPECT_EQ(doc.design.lineStyles[1].topIndent, 5.0);

    // The same holds for check boxes: only an actual change of check box 5 rewrites the field,
    // here to 1.
    doc.design.lineStyles[1].inverted = 2;
    setCheckBox(doc, 5, false);  // already unchecked
    EXPECT_EQ(doc.design.lineStyles[1].inverted, 2);
    setCheckBox(doc, 5, true);
    EXPECT_EQ(doc.design.lineStyles[1].inverted, 1);
}

TEST_F(ControlRules, CheckBoxesAndTrackBarsReachTheirFields)
{
    // The current line and current centre picture choose which entries the per-line and
    // per-picture check boxes write.
    doc.design.currentLine = 4;
    doc.design.currentCentrePicture = 3;
    setCheckBox(doc, 6, true);
    setCheckBox(doc, 12, false);  // checked at start: showing picture 1
    setCheckBox(doc, 12, true);
    setCheckBox(doc, 1, true);
    EXPECT_EQ(doc.design.lineStyles[4].underlineOfPictures, 1);
    EXPECT_EQ(doc.design.lineStyles[1].underlineOfPictures, 0);
    EXPECT_EQ(doc.design.centrePictureEnabled[3], 1);
    EXPECT_TRUE(doc.design.frameOfPictures);

    setTrackBar(doc, 2, 300);  // kept within 0..255
    // The ink colour takes bar 2, clamped to 255, as red and bar 4 as blue.
    setTrackBar(doc, 4, 0x12);
    EXPECT_EQ(doc.controls.trackBars[2], 255);
    EXPECT_EQ(doc.design.inkColor, rgb(255, 0, 0x12));
    setTrackBar(doc, 1, 255);  // the threshold slider ends at 254
    EXPECT_EQ(doc.controls.trackBars[1], 254);

    // A form size of 0 is raised to 1 mm.
    setFormSizeSpin(doc, 0);
    EXPECT_EQ(doc.design.formSizeMm, 1);
    setUpDown(doc, 22, 100);  // resolution
    // 100 is raised to 250.
    EXPECT_EQ(doc.controls.upDowns[22], 250);
    // Up-down 39 takes -360 unchanged.
    setUpDown(doc, 39, -360);
    EXPECT_EQ(doc.controls.upDowns[39], -360);
}

TEST_F(ControlRules, ShowingARingPassesItsFieldsThroughTheInputRules)
{
    TextLineStyle& ring = doc.design.lineStyles[2];
    ring.charWidthPct = 1500;
    ring.charHeightPct = 0;
    ring.offsetPct = -250;
    ring.underline.count = 5000;
    // 0.1 + 0.2 is not exactly 0.3 in binary; after being shown it compares equal to 0.3, so the
    // value is rounded through its text.
    ring.topIndent = 0.1 + 0.2;
    ring.underline.perSide = 1;
    ring.placement = kPlacementMiddle;
    ring.starKind = 2;
    ring.underlineColor = rgb(10, 20, 30);
    doc.design.currentLine = 2;
    ASSERT_TRUE(showRingStyle(doc, nullptr));

    // Upper limits: 1500 and 5000 become 999. Lower ones: 0 becomes 1 and -250 becomes -100,
    // though a typed -250 was stored as is in the first test.
    EXPECT_EQ(ring.charWidthPct, 999);
    EXPECT_EQ(ring.charHeightPct, 1);
    EXPECT_EQ(ring.offsetPct, -100);
    EXPECT_EQ(ring.underline.count, 999);
    EXPECT_EQ(ring.topIndent, 0.3);
    const PanelControls& c = doc.controls;
    EXPECT_EQ(c.text(labeledEdit(4)), "999");
    // Up-down 18 mirrors the clamped underline count.
    EXPECT_EQ(c.upDowns[18], 999);
    EXPECT_EQ(c.text(labeledEdit(3)), "-100");
    EXPECT_EQ(c.text(ControlText::ComboBox1), "Посередине");
    EXPECT_TRUE(c.checkBoxes[8]);
    EXPECT_EQ(c.panelColours[4], rgb(10, 20, 30));
    // The caption colour is the panel colour's complement: 255 - 10, 255 - 20, 255 - 30.
    EXPECT_EQ(c.panelCaptionColours[4], rgb(245, 235, 225));
    // Up-down 20 shows the ring's starKind of 2.
    EXPECT_EQ(c.upDowns[20], 2);
    EXPECT_EQ(c.text(labeledEdit(8)), "«");  // Wingdings 0xAB as a Windows-1251 byte
    // Ring 1 was not shown and keeps its values.
    EXPECT_EQ(doc.design.lineStyles[1].topIndent, 0.2);
}

TEST_F(ControlRules, PolylineEditsMoveJoinedEnds)
{
    SealDesign& d = doc.design;
    d.shapeKind = ShapeKind::Polyline;
    // Two segments joined at (3,4): segment 1 ends where segment 2 starts.
    d.segmentCount = 2;
    d.segments[1] = {0, 0, 3, 4};
    d.segments[2] = {3, 4, 6, 0};
    // Selecting segment 2 shows its x1 in edit(6) and its y2 in edit(9).
    ASSERT_TRUE(setCornerSpin(doc, 2, nullptr));
    EXPECT_EQ(doc.controls.text(edit(6)), "3");
    EXPECT_EQ(doc.controls.text(edit(9)), "0");

    // Moving segment 2's start also moves segment 1's end, since they met, and radiusMm takes the
    // new x.
    ASSERT_TRUE(set(edit(6), "5"));
    EXPECT_EQ(d.segments[2].x1, 5);
    EXPECT_EQ(d.segments[1].x2, 5);  // joined: moved together
    // The radius follows the edited coordinate: 5.
    EXPECT_EQ(d.radiusMm, 5);

    d.segments[1].y2 = 9;  // no longer joined
    ASSERT_TRUE(set(edit(7), "-1"));
    EXPECT_EQ(d.segments[2].y1, -1);
    EXPECT_EQ(d.segments[1].y2, 9);
    EXPECT_EQ(d.radiusYMm, 1);  // radii take the absolute value
}

TEST_F(ControlRules, OutlineEditsDoNothingWithoutAKind)
{
    doc.design.shapeKind = ShapeKind::None;
    // With no shape kind, outline edits accept even text that is no number, and the radius keeps
    // its startup 19.
    ASSERT_TRUE(set(edit(6), "not a number"));
    EXPECT_EQ(doc.design.radiusMm, 19.0);
    // The corner spin is accepted, yet the corner count keeps its startup 3.
    ASSERT_TRUE(setCornerSpin(doc, 7, nullptr));
    EXPECT_EQ(doc.design.cornerCount, 3);
}

TEST_F(ControlRules, CircleRadiusKeepsBothEditsAndAllRadiiTogether)
{
    // A circle radius typed in edit(6) is copied to edit(7) as typed, while all three stored radii
    // take the absolute value 10.
    ASSERT_TRUE(set(edit(6), "-10"));
    EXPECT_EQ(doc.controls.text(edit(7)), "-10");
    EXPECT_EQ(doc.design.radiusMm, 10);
    EXPECT_EQ(doc.design.radiusXMm, 10);
    EXPECT_EQ(doc.design.radiusYMm, 10);
    EXPECT_EQ(doc.design.editorRadiusPx, 38);  // 150 * 10 / 40 = 37.5, to even
}

} // namespace
} // namespace kalmor
