// Seals on a sheet: rows, new sheets and refusals; and the cut line at its
// distance from every kind of outline.

#include "model/design_document.h"
#include "model/outline_builders.h"
#include "render/cut_line.h"
#include "render/outline_path.h"
#include "render/plate_layout.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace kalmor {
namespace {

// expected lists the slots in box order; tooLarge is the index of a box that fits no sheet, or -1
// when every box fits.
struct LayoutCase {
    const char* name;
    std::vector<QSizeF> boxes;
    QSizeF sheet;
    double gap, margin;
    std::vector<PlateSlot> expected;
    int tooLarge;
};

TEST(PlateLayout, RowsThenSheets)
{
    const QSizeF a4(210, 297);
    const QSizeF seal(42, 42);
    // Worked cases, with usable width 210 - 2 * 5 = 200. 100 starts at x 5, and 95 at 5 + 100 + 5
    // = 110, ending at 205. The 10 box would start at 210, past 205, so it starts a new row at y 5
    // + 50 + 5 = 60 under the taller 50 box. On the 60 by 200 sheet, the second 150 box would end
    // at 310, so it goes to sheet 1. A height of 288 exceeds 287.
    const std::vector<LayoutCase> cases = {
        {"a box that fits exactly", {QSizeF(200, 287)}, a4, 5, 5, {{0, {5, 5}}}, -1},
        {"a row fills, the next starts under its tallest box",
         {QSizeF(100, 30), QSizeF(95, 50), QSizeF(10, 10)}, a4, 5, 5,
         {{0, {5, 5}}, {0, {110, 5}}, {0, {5, 60}}}, -1},
        {"a box below the last row starts a sheet", {QSizeF(50, 150), QSizeF(50, 150)}, QSizeF(60, 200), 5, 5,
         {{0, {5, 5}}, {1, {5, 5}}}, -1},
        {"too wide for any sheet", {seal, QSizeF(201, 10)}, a4, 5, 5, {}, 1},
        {"too tall for any sheet", {QSizeF(10, 288)}, a4, 5, 5, {}, 0},
    };
    for (const LayoutCase& c : cases) {
        const PlateLayout layout = layOutPlate(c.boxes, c.sheet, c.gap, c.margin);
        // Where a box is too large, no places are given, as both refusal cases expect.
        EXPECT_EQ(layout.tooLarge, c.tooLarge) << c.name;
        ASSERT_EQ(layout.places.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(layout.places[i].sheet, c.expected[i].sheet) << c.name << " box " << i;
            EXPECT_NEAR(layout.places[i].corner.x(), c.expected[i].corner.x(), 1e-9) << c.name << " box " << i;
            EXPECT_NEAR(layout.places[i].corner.y(), c.expected[i].corner.y(), 1e-9) << c.name << " box " << i;
        }
    }
}

// 42 mm boxes on A4 with 5 mm gaps and margins: four across, six down.
TEST(PlateLayout, TheTwentyFifthSealOfFortyTwoMillimetresStartsTheSecondA4)
{
    // Across, 5 + 3 * 47 + 42 = 188 fits within 205, but a fifth box would end at 235. Down, row
    // six starts at 5 + 5 * 47 = 240 and ends at 282, within 292. That makes 24 seals a sheet, so
    // index 23 sits at column 3, row 5.
    const PlateLayout layout = layOutPlate(std::vector<QSizeF>(25, QSizeF(42, 42)), QSizeF(210, 297), 5, 5);
    ASSERT_EQ(layout.places.size(), 25u);
    EXPECT_EQ(layout.sheets, 2);
    EXPECT_EQ(layout.places[23].sheet, 0);
    EXPECT_EQ(layout.places[23].corner, QPointF(5 + 3 * 47, 5 + 5 * 47));
    EXPECT_EQ(layout.places[24].sheet, 1);
    EXPECT_EQ(layout.places[24].corner, QPointF(5, 5));
}

// The distance from p to the outline's edge.
double distanceToEdge(const QPolygonF& outline, QPointF p)
{
    // Projects p onto each edge with t clamped to [0, 1], so the nearest point may be a vertex;
    // the modulo closes the polygon from its last vertex back to its first.
    double best = INFINITY;
    for (int i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
        const QPointF ab = b - a;
        const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        best = std::min(best, QLineF(p, a + t * ab).length());
    }
    return best;
}

struct OutlineCase {
    const char* name;
    void (*build)(SealDesign&);
};

TEST(CutLine, RunsAtItsDistanceOutsideEveryOutline)
{
    const std::vector<OutlineCase> cases = {
        {"circle", [](SealDesign& d) { d.shapeKind = ShapeKind::Circle; d.radiusMm = 19; }},
        {"ellipse", [](SealDesign& d) { d.shapeKind = ShapeKind::Ellipse; d.radiusXMm = 25; d.radiusYMm = 12; }},
        {"triangle", [](SealDesign& d) { buildRegularPolygon(d, 3, 18, 0); }},
        {"hexagon", [](SealDesign& d) { buildRegularPolygon(d, 6, 18, 0); }},
    };
    // 4000 px over a 40 mm form gives scale 100, so 0.01 mm is one pixel.
    constexpr int kSize = 4000;  // a hundred pixels a millimetre on a 40 mm form
    for (const OutlineCase& c : cases) {
        SealDesign design = startupDocument().design;
        design.formSizeMm = 40;
        c.build(design);
        const double scale = kSize / 40.0;
        // The outline, finely flattened, in millimetres.
        const QPolygonF outline =
            QTransform::fromScale(1 / scale, 1 / scale).map(outlinePath(design, scale, {kSize / 2, kSize / 2}).toFillPolygon());
        for (double cutMm : {0.0, 1.0, 2.5}) {
            const QPainterPath cut = cutLine(design, kSize, cutMm);
            ASSERT_FALSE(cut.isEmpty()) << c.name;
            double nearest = INFINITY, farthest = 0;
            for (const QPolygonF& ring : cut.toSubpathPolygons(QTransform::fromScale(1 / scale, 1 / scale))) {
                for (QPointF p : ring) {
                    const double d = distanceToEdge(outline, p);
                    nearest = std::min(nearest, d);
                    farthest = std::max(farthest, d);
                    // With a positive distance every cut point lies outside the outline; at 0 the
                    // points lie on the edge itself, so containment is not tested there.
                    EXPECT_TRUE(cutMm == 0 || !outline.containsPoint(p, Qt::OddEvenFill)) << c.name;
                }
            }
            // Ten micrometres: Qt's curves stray this far from a true
            // ellipse, and it is well under a laser's kerf.
            EXPECT_NEAR(nearest, cutMm, 0.01) << c.name << " at " << cutMm << " mm";
            // Both the nearest and the farthest point must lie within 0.01 mm of cutMm, so the
            // whole line keeps one constant offset from the edge.
            EXPECT_NEAR(farthest, cutMm, 0.01) << c.name << " at " << cutMm << " mm";
        }
    }
}

} // namespace
} // namespace kalmor
