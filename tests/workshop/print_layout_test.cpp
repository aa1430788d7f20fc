/*
 * Tests the print page's sheet map: the map's size for a sheet, the marker cross at the placement,
 * a click on the map turned into a placement in centimetres written to edits 20 and 21, a
 * placement cut back to the sheet, and the seal's square in millimetres. The fixture switches to
 * the C locale for each test and back to the system's afterwards, and builds its document from
 * startupDocument.
 */
#include "workshop/print_layout.h"

#include "model/control_rules.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

namespace kalmor {
namespace {

// The edits' texts below are written with a point.
class PrintMap : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    DesignDocument doc = startupDocument();

    void setSheet(double width, double height)
    {
        doc.design.sheetWidthCm = width;
        doc.design.sheetHeightCm = height;
    }
    // Reads an edit's text from the document's controls by its labeled edit number.
    QString text(int labeledEditNumber) const { return doc.controls.text(labeledEdit(labeledEditNumber)); }
};

TEST(PrintSheetMap, LongerSideIs97AndTheMapIsCentredIn121)
{
    struct Case {
        double width, height;
        QSize size;
        int left;
    };
    const Case cases[] = {
        {21, 29.7, {69, 97}, 26},   // 68.59 rounds up
        {29.7, 21, {97, 69}, 12},
        {10, 10, {97, 97}, 12},     // square: both sides 97
        {5, 194, {2, 97}, 59},      // 2.5: halves go to the even side
        {3, 194, {2, 97}, 59},      // 1.5 -> 2
        {194, 1, {97, 0}, 12},      // 0.5 -> 0: a sheet too thin to show
        {1, 200, {0, 97}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const SheetMapGeometry map = sheetMapGeometry(c.width, c.height);
        EXPECT_EQ(map.size, c.size);
        EXPECT_EQ(map.left, c.left);
    }
}

// The point is the placement scaled by map size over sheet size: 10.5 × 69 / 21 = 34.5 rounds to
// 34, 10 × 97 / 29.7 = 32.66 to 33. Each arm of the cross is 17 pixels from point − 8 to point + 8
// and one pixel thick.
TEST_F(PrintMap, MarkerCrossIsCentredOnTheScaledPlacement)
{
    struct Case {
        double x, y;
        QPoint point;
    };
    // A4 upright: 69 x 97 pixels.
    const Case cases[] = {
        {10.5, 10, {34, 33}},   // 34.5 -> 34 (halves to even), 32.66 -> 33
        {0, 0, {0, 0}},
        {21, 29.7, {69, 97}},   // the far edge lands one past the last pixel
        {25, 40, {82, 131}},    // not yet cut back: drawn outside the map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        doc.design.printPosXcm = c.x;
        doc.design.printPosYcm = c.y;
        const SheetMarker marker = sheetMarker(QSize(69, 97), doc.design);
        EXPECT_EQ(marker.point, c.point);
        EXPECT_EQ(marker.vertical, QRect(c.point.x(), c.point.y() - 8, 1, 17));
        EXPECT_EQ(marker.horizontal, QRect(c.point.x() - 8, c.point.y(), 17, 1));
    }
}

// A pixel p gives p × sheet / (map side − 1), so the last pixel is the far edge: 68 × 21 / 68 =
// 21, 10 × 21 / 68 = 3.088 gives 3.09, 80 × 21 / 68 = 24.705 gives 24.71 and 100 × 29.7 / 96 =
// 30.94.
TEST_F(PrintMap, ClickPlacesTheSealRoundedToHundredths)
{
    struct Case {
        double width, height;
        QSize map;
        QPoint at;
        double x, y;
        const char* xText;
        const char* yText;
    };
    const Case cases[] = {
        {21, 29.7, {69, 97}, {0, 0}, 0, 0, "0", "0"},
        {21, 29.7, {69, 97}, {68, 96}, 21, 29.7, "21", "29.7"},  // last pixel = far edge
        {21, 29.7, {69, 97}, {34, 48}, 10.5, 14.85, "10.5", "14.85"},
        {21, 29.7, {69, 97}, {10, 10}, 3.09, 3.09, "3.09", "3.09"},
        // 8 x 1.5 / 96 = 0.125 and 24 x 1.5 / 96 = 0.375: halves to even.
        {1.5, 1.5, {97, 97}, {8, 24}, 0.12, 0.38, "0.12", "0.38"},
        // Released outside the map: below zero the edit makes it 0, beyond
        // the sheet it stays until the map is resized.
        {21, 29.7, {69, 97}, {-5, -1}, 0, 0, "0", "0"},
        {21, 29.7, {69, 97}, {80, 100}, 24.71, 30.94, "24.71", "30.94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y() << " on " << c.width << " x "
                                        << c.height);
        // Each case starts from a fresh document, as placing changes both the design and the
        // edits' texts.
        doc = startupDocument();
        setSheet(c.width, c.height);
        QString error;
        ASSERT_TRUE(placeOnSheetMap(doc, c.map, c.at, &error)) << error.toStdString();
        EXPECT_DOUBLE_EQ(doc.design.printPosXcm, c.x);
        EXPECT_DOUBLE_EQ(doc.design.printPosYcm, c.y);
        EXPECT_EQ(text(20), QString::fromUtf8(c.xText));
        EXPECT_EQ(text(21), QString::fromUtf8(c.yText));
    }
}

// With a map one pixel across there is no second pixel to scale against, and with none there is no
// map at all; the placement must still be a finite number, written back to the edit unchanged.
TEST_F(PrintMap, ClickOnAMapOnePixelOrNoPixelAcrossStaysFinite)
{
    // A sheet 1 x 97 cm gives a map one pixel wide; 1 x 200 gives none.
    struct Case {
        double width, height;
        QSize map;
        QPoint at;
        double x;
    };
    const Case cases[] = {
        {1, 97, {1, 97}, {0, 48}, 0},
        {1, 200, {0, 97}, {0, 48}, 0},
        {1, 97, {1, 97}, {2, 48}, 2},  // released to the right: beyond the sheet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map.width() << " pixels across");
        doc = startupDocument();
        setSheet(c.width, c.height);
        ASSERT_TRUE(placeOnSheetMap(doc, c.map, c.at, nullptr));
        EXPECT_TRUE(std::isfinite(doc.design.printPosXcm));
        EXPECT_DOUBLE_EQ(doc.design.printPosXcm, c.x);
        EXPECT_EQ(text(20), QString::number(c.x));
        // Without a map the marker stays at 0; on a one-pixel map it lands on the whole placement,
        // as 2 × 1 / 1 = 2.
        EXPECT_EQ(sheetMarker(c.map, doc.design).point.x(), c.map.width() == 0 ? 0 : int(c.x));
    }
}

TEST_F(PrintMap, ResizeCutsAPlacementBeyondTheSheetBack)
{
    struct Case {
        const char* xTyped;
        const char* yTyped;
        double x, y;
        const char* xText;
        const char* yText;
    };
    const Case cases[] = {
        {"25", "10", 21, 10, "21", "10"},
        {"3", "40", 3, 29.7, "3", "29.7"},
        {"21", "29.7", 21, 29.7, "21", "29.7"},  // on the edge: kept
        {"30", "30.5", 21, 29.7, "21", "29.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xTyped << ", " << c.yTyped);
        doc = startupDocument();
        // Typed through the edits, so both the design and the edit's text hold the value before it
        // is cut back.
        ASSERT_TRUE(setControlText(doc, labeledEdit(20), QString::fromUtf8(c.xTyped), nullptr));
        ASSERT_TRUE(setControlText(doc, labeledEdit(21), QString::fromUtf8(c.yTyped), nullptr));
        QString error;
        ASSERT_TRUE(clampPlacementToSheet(doc, &error)) << error.toStdString();
        EXPECT_DOUBLE_EQ(doc.design.printPosXcm, c.x);
        EXPECT_DOUBLE_EQ(doc.design.printPosYcm, c.y);
        EXPECT_EQ(text(20), QString::fromUtf8(c.xText));
        EXPECT_EQ(text(21), QString::fromUtf8(c.yText));
    }
}

TEST_F(PrintMap, SealSquareIsCentredOnThePlacementAtFormSize)
{
    doc.design.printPosXcm = 10.5;
    doc.design.printPosYcm = 10;
    doc.design.formSizeMm = 40;
    // Left and top are the placement in millimetres less half the form size: 105 − 20 = 85 and 100
    // − 20 = 80.
    EXPECT_EQ(sealRectOnSheetMm(doc.design), QRectF(85, 80, 40, 40));
    doc.design.formSizeMm = 25;
    doc.design.printPosXcm = 0;
    // At x = 0 the left edge is 0 − 12.5: the square is not moved onto the sheet.
    EXPECT_EQ(sealRectOnSheetMm(doc.design), QRectF(-12.5, 87.5, 25, 25));
}

} // namespace
} // namespace kalmor
