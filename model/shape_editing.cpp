/*
 * Turns shape-editor input into changes of the design and its edits. chooseShapeKind presses one
 * kind button, adapts the edits and unplaces the shape. From then on pointerMoved records the
 * pointer's distances from the canvas centre, and followEditorPointer writes them, or a placed
 * shape's radii, back before each redraw. pointerReleased either places a circle, ellipse,
 * rectangle or polygon from those pixel sizes or, for a polyline, appends, ends or resumes
 * segments. Results go from pixels to millimetres through ptomm and into edits 6..9 through
 * setControlText; a rule failure there stops the step with *error set.
 */
#include "model/shape_editing.h"

#include "model/control_rules.h"
#include "model/number_text.h"
#include "model/outline_builders.h"
#include "model/rounding.h"
#include "model/units.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace kalmor {

namespace {

// Pixel 75 on both axes: every pointer position is measured from here, so pixel 100 lies 25 px
// right of the centre.
constexpr int kCentrePx = kEditorExtentPx / 2;

// Kind buttons SpeedButton4..8 form one group: Polyline .. Rectangle.
constexpr int kindButton(ShapeKind kind)
{
    // None gets 0, which matches none of buttons 4..8, so choosing None leaves all five kind
    // buttons up.
    switch (kind) {
    case ShapeKind::Polyline: return 4;
    case ShapeKind::RegularPolygon: return 5;
    case ShapeKind::Ellipse: return 6;
    case ShapeKind::Circle: return 7;
    case ShapeKind::Rectangle: return 8;
    case ShapeKind::None: break;
    }
    return 0;
}

// Pixels to millimetres at the design's form size: 71 px at form size 40 give 71 * 40 / 150 =
// 18.93 mm.
double pxToMm(const SealDesign& d, int px)
{
    return ptomm(px, d.formSizeMm);
}

// False, with *error set, when the edit's rule rejects the text.
bool showInEdit(DesignDocument& doc, int editNumber, double value, QString* error)
{
    return setControlText(doc, edit(editNumber), shortestDecimal(value), error);
}

bool isPolygonal(ShapeKind kind)
{
    return kind == ShapeKind::Polyline || kind == ShapeKind::RegularPolygon
           || kind == ShapeKind::Rectangle;
}

// Radii are stored before the edits show them, and shapePlaced is set only after every edit has
// accepted its value, so a failing edit leaves the shape following the pointer. Polyline and None
// return here without being placed.
bool placeShape(DesignDocument& doc, QString* error)
{
    SealDesign& d = doc.design;
    switch (d.shapeKind) {
    case ShapeKind::RegularPolygon:
        d.radiusMm = pxToMm(d, d.editorRadiusPx);
        d.segmentCount = d.cornerCount;
        // Both edits get the one radius; for circles and polygons the layout hides the second
        // edit.
        if (!showInEdit(doc, 6, d.radiusMm, error) || !showInEdit(doc, 7, d.radiusMm, error))
            return false;
        // What the edits built starts at the top; a placed polygon starts
        // N div 2 corners round from there.
        buildRegularPolygon(d, d.cornerCount, d.radiusMm, mousePlacementShift(d.cornerCount));
        break;
    case ShapeKind::Ellipse:
    case ShapeKind::Rectangle:
        // A pointer 30 px right of and 15 px below the centre at form size 40 gives semi-axes of 8
        // mm and 4 mm.
        d.radiusXMm = pxToMm(d, d.editorHalfWidthPx);
        d.radiusYMm = pxToMm(d, d.editorHalfHeightPx);
        if (!showInEdit(doc, 6, d.radiusXMm, error) || !showInEdit(doc, 7, d.radiusYMm, error))
            return false;
        // Only the rectangle builds segments; an ellipse, like a circle, keeps none.
        if (d.shapeKind == ShapeKind::Rectangle)
            buildRectangle(d, pxToMm(d, d.editorHalfWidthPx), pxToMm(d, d.editorHalfHeightPx));
        break;
    case ShapeKind::Circle:
        d.radiusMm = pxToMm(d, d.editorRadiusPx);
        if (!showInEdit(doc, 6, d.radiusMm, error) || !showInEdit(doc, 7, d.radiusMm, error))
            return false;
        break;
    case ShapeKind::Polyline:
    case ShapeKind::None:
        return true;
    }
    d.shapePlaced = true;
    return true;
}

// A segment of no length would come from a second click on the point the
// rubber band starts from.
bool clickRepeatsLastStart(const SealDesign& d, double x, double y)
{
    // With no rubber band or no segments there is no open start to repeat. The exact comparison
    // holds because both sides come from pxToMm of the same pixel offsets.
    if (!d.polylineRubberBand || d.segmentCount <= 0)
        return false;
    const OutlineSegment& last = d.segments[std::size_t(clampedSegmentCount(d.segmentCount))];
    return last.x1 == x && last.y1 == y;
}

bool drawPolyline(DesignDocument& doc, PointerButton button, int x, int y, QString* error)
{
    SealDesign& d = doc.design;
    // A right click while drawing drops the segment that followed the pointer and stops; otherwise
    // it turns the rubber band on again, so the last segment's end follows the pointer once more.
    if (button == PointerButton::Right) {
        if (d.segmentCount > 0 && d.polylineRubberBand) {
            --d.segmentCount;
            d.polylineOpenSegment = false;
        }
        d.polylineRubberBand = !d.polylineRubberBand;
    } else {
        // Pixel (100, 50) at form size 40 gives (6.67, -6.67) mm from the centre.
        const double mx = pxToMm(d, x - kCentrePx);
        const double my = pxToMm(d, y - kCentrePx);
        // A full table or a repeated click changes nothing and still reports success.
        if (d.segmentCount >= kMaxOutlineSegments || clickRepeatsLastStart(d, mx, my))
            return true;
        d.polylineRubberBand = true;
        // The open-segment flag is raised for the first segment, or when the previous segment has
        // length; a zero-length previous one leaves it unchanged.
        if (d.segmentCount == 0) {
            d.polylineOpenSegment = true;
        } else {
            const OutlineSegment& last = d.segments[std::size_t(d.segmentCount)];
            if (last.x1 != last.x2 || last.y1 != last.y2)
                d.polylineOpenSegment = true;
        }
        ++d.segmentCount;
        OutlineSegment& added = d.segments[std::size_t(d.segmentCount)];
        added.x1 = mx;
        added.y1 = my;
        // Its end follows the pointer from the next redraw on.
        added.x2 = mx;
        added.y2 = my;
    }

    const int n = d.segmentCount;
    // While the rubber band runs, segment n follows the pointer, so the last finished one, n - 1,
    // is selected; after a right click ends the line, n itself. Example: the second click gives n
    // = 2 and selects 1; ending a line of three drops the third and selects 2.
    int selected = (d.polylineRubberBand || n <= 1) ? n - 1 : n;
    if (n == 0)
        selected = 0;
    if (!setCornerSpin(doc, selected, error))
        return false;
    // Selection 0 names no segment, so edits 6..9 are left as they are.
    if (selected > 0) {
        const OutlineSegment s = d.segments[std::size_t(selected)];
        if (!showInEdit(doc, 6, s.x1, error) || !showInEdit(doc, 7, s.y1, error)
            || !showInEdit(doc, 8, s.x2, error) || !showInEdit(doc, 9, s.y2, error))
            return false;
    }
    // The spin box's new range pulls a selection of 0 up to segment 1.
    const int low = n > 0 ? 1 : 0;
    return setCornerSpin(doc, std::clamp(selected, low, std::max(n, low)), error);
}

} // namespace

// The kind is stored and its button pressed before adaptToShapeKind reads d.shapeKind. shapePlaced
// is cleared even when adapting failed; the result only reports the edits.
bool chooseShapeKind(DesignDocument& doc, ShapeKind kind, QString* error)
{
    SealDesign& d = doc.design;
    d.shapeKind = kind;
    for (int b = 4; b <= 8; ++b)
        doc.controls.speedButtonsDown[std::size_t(b)] = b == kindButton(kind);
    const bool adapted = adaptToShapeKind(doc, error);
    if (kind == ShapeKind::Polyline) {
        d.segmentCount = 0;
        d.polylineOpenSegment = false;
        d.polylineRubberBand = false;
    }
    d.shapePlaced = false;
    return adapted;
}

bool adaptToShapeKind(DesignDocument& doc, QString* error)
{
    SealDesign& d = doc.design;
    // The rubber band is released even while a design is being read; only the edits and spin box
    // are left untouched then.
    d.polylineRubberBand = false;
    if (d.loadingDesign)
        return true;
    if (d.shapeKind == ShapeKind::Polyline) {
        for (int n = 6; n <= 9; ++n) {
            if (!setControlText(doc, edit(n), QStringLiteral("0"), error))
                return false;
        }
        return setCornerSpin(doc, 0, error);
    }
    if (d.shapeKind == ShapeKind::RegularPolygon)
        return setCornerSpin(doc, 3, error);
    return true;
}

// Ellipse, rectangle and None keep the defaults: two radius edits, no spin box. A polyline's spin
// box numbers its segments, 0..0 with none and 1..5 with five.
ShapeEditorLayout shapeEditorLayout(const SealDesign& design)
{
    ShapeEditorLayout layout;
    layout.startLabel = QCoreApplication::translate("kalmor::ShapeEditing", "Радиус X");
    layout.secondLabel = QCoreApplication::translate("kalmor::ShapeEditing", "Радиус Y");
    layout.polygonalChecksShown = isPolygonal(design.shapeKind);
    switch (design.shapeKind) {
    case ShapeKind::Polyline:
        layout.startLabel = QCoreApplication::translate("kalmor::ShapeEditing", "X1");
        layout.secondLabel = QCoreApplication::translate("kalmor::ShapeEditing", "Y1");
        layout.endsShown = true;
        layout.spinShown = true;
        layout.spinLabel = QCoreApplication::translate("kalmor::ShapeEditing", "Номер линии");
        layout.spinMinimum = design.segmentCount > 0 ? 1 : 0;
        layout.spinMaximum = std::max(clampedSegmentCount(design.segmentCount), layout.spinMinimum);
        break;
    case ShapeKind::RegularPolygon:
        layout.startLabel = QCoreApplication::translate("kalmor::ShapeEditing", "Радиус");
        layout.secondShown = false;
        layout.spinShown = true;
        layout.spinLabel = QCoreApplication::translate("kalmor::ShapeEditing", "Кол-во углов");
        layout.spinMinimum = 3;
        layout.spinMaximum = 100;
        break;
    case ShapeKind::Circle:
        layout.startLabel = QCoreApplication::translate("kalmor::ShapeEditing", "Радиус");
        layout.secondShown = false;
        break;
    case ShapeKind::Ellipse:
    case ShapeKind::Rectangle:
    case ShapeKind::None:
        break;
    }
    return layout;
}

QString pointerStatusText(int x, int y, int formSizeMm, const QLocale& locale)
{
    // Each coordinate is measured from the centre, scaled to millimetres and rounded to tenths
    // half-to-even: pixel 100 at form size 40 is 6.667 mm, 66.67 tenths, shown as 6.7.
    auto tenths = [&](int px) {
        return shortestDecimal(double(roundHalfEven(ptomm(px - kCentrePx, formSizeMm) * 10.0L)) / 10.0,
                               locale);
    };
    // leftJustified pads to 26 characters but does not cut a longer text, which then pushes the Y
    // part right.
    const QString xPart =
        QCoreApplication::translate("kalmor::ShapeEditing", "Координаты  X = %1 мм, ").arg(tenths(x));
    //: %1 is the X part above, padded with spaces to 26 characters.
    return QCoreApplication::translate("kalmor::ShapeEditing", "%1Y = %2 mm")
        .arg(xPart.leftJustified(26, QLatin1Char(' ')), tenths(y));
}

// A pointer at (100, 75) gives radius 25; one at (0, 0) gives 106, held to 75. The stored pointer
// position is never below 1.
bool pointerMoved(SealDesign& d, int x, int y)
{
    const int dx = std::abs(x - kCentrePx);
    const int dy = std::abs(y - kCentrePx);
    d.editorHalfWidthPx = dx;
    d.editorHalfHeightPx = dy;
    d.editorPointerX = std::max(x, 1);
    d.editorPointerY = std::max(y, 1);
    const auto radius = roundHalfEven(std::sqrt(double(dx) * dx + double(dy) * dy));
    d.editorRadiusPx = int(std::clamp<std::int64_t>(radius, 2, kCentrePx));
    return !d.shapePlaced;
}

bool pointerReleased(DesignDocument& doc, PointerButton button, int x, int y, QString* error)
{
    SealDesign& d = doc.design;
    if (d.shapePlaced)
        return true;
    if (d.shapeKind == ShapeKind::Polyline)
        return drawPolyline(doc, button, x, y, error);
    return placeShape(doc, error);
}

// Each coordinate stays within 0..149: stepping by (+1, -1) from (149, 0) leaves the pointer at
// (149, 0).
QPoint steppedEditorPointer(QPoint from, int dx, int dy)
{
    return {std::clamp(from.x() + dx, 0, kEditorExtentPx - 1),
            std::clamp(from.y() + dy, 0, kEditorExtentPx - 1)};
}

bool polylineBeingDrawn(const SealDesign& d)
{
    return d.shapeKind == ShapeKind::Polyline && !d.shapePlaced && d.polylineRubberBand;
}

// Radius 19 mm at form size 40 is 150 * 19 / 40 = 71.25, so 71 px. The last segment's end moves to
// the pointer only for a polyline, or for a placed polygon or rectangle, and only while segments
// exist and the rubber band is on.
void followEditorPointer(SealDesign& d)
{
    if (d.shapePlaced) {
        d.editorHalfWidthPx = mmtop(kEditorExtentPx, d.radiusXMm, d.formSizeMm);
        d.editorHalfHeightPx = mmtop(kEditorExtentPx, d.radiusYMm, d.formSizeMm);
        d.editorRadiusPx = mmtop(kEditorExtentPx, d.radiusMm, d.formSizeMm);
    }
    const bool drawsSegments = d.shapeKind == ShapeKind::Polyline
                               || (d.shapePlaced && (d.shapeKind == ShapeKind::RegularPolygon
                                                     || d.shapeKind == ShapeKind::Rectangle));
    const int last = clampedSegmentCount(d.segmentCount);
    if (drawsSegments && last > 0 && d.polylineRubberBand) {
        d.segments[std::size_t(last)].x2 = pxToMm(d, d.editorPointerX - kCentrePx);
        d.segments[std::size_t(last)].y2 = pxToMm(d, d.editorPointerY - kCentrePx);
    }
}

} // namespace kalmor
