// Rules of the frame panel, the shape editor's edits and spin boxes, and the
// resolution edit.

#include "model/control_rules_p.h"

#include "model/number_text.h"
#include "model/outline_builders.h"
#include "model/shape_editing.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>

namespace kalmor {

namespace {

using namespace rules;

double& frameField(SealDesign& d, int editNumber)
{
    switch (editNumber) {
    case 1: return d.frameLine1Width;
    case 2: return d.frameLine2Width;
    case 3: return d.frameGap;
    default: return d.framePictureBand.width;
    }
}

RangedValue frameItem(int editNumber)
{
    switch (editNumber) {
    case 1: return RangedValue::FrameLine1Width;
    case 2: return RangedValue::FrameLine2Width;
    case 3: return RangedValue::FrameGap;
    default: return RangedValue::FramePictureWidth;
    }
}

// Frame widths: anything not at least 0 is stored as 0; the edit keeps its text.
template <int editNumber>
bool frameWidthRule(DesignDocument& doc, QString* error)
{
    const auto v = decimalIn(doc, edit(editNumber), error);
    const double width = v && *v >= 0 ? *v : 0.0;
    if (!v || !storable(doc, edit(editNumber), frameItem(editNumber), width, error))
        return false;
    frameField(doc.design, editNumber) = width;
    return true;
}

bool framePictureCountRule(DesignDocument& doc, QString* error)
{
    const auto v = integerIn(doc, edit(5), error);
    if (!v || !storable(doc, edit(5), RangedValue::FramePictureCount, std::max(*v, 1), error))
        return false;
    doc.design.framePictureBand.count = std::max(*v, 1);
    return true;
}

// Segment n of the table, or nullptr outside it (a polyline edit can name
// element n - 1 or n + 1 of a selection at either end).
OutlineSegment* segmentAt(SealDesign& d, int n)
{
    return n >= 0 && n < int(d.segments.size()) ? &d.segments[std::size_t(n)] : nullptr;
}

void refreshEditorSizes(SealDesign& d)
{
    d.editorHalfWidthPx = mmtop(kEditorExtentPx, d.radiusXMm, d.formSizeMm);
    d.editorHalfHeightPx = mmtop(kEditorExtentPx, d.radiusYMm, d.formSizeMm);
    d.editorRadiusPx = mmtop(kEditorExtentPx, d.radiusMm, d.formSizeMm);
}

// Edit6 (horizontal: radius X, X1) and Edit7 (vertical: radius Y, Y1).
template <bool vertical>
bool startEditRule(DesignDocument& doc, QString* error)
{
    SealDesign& d = doc.design;
    if (d.shapeKind == ShapeKind::None)
        return true;
    const ControlText self = edit(vertical ? 7 : 6);
    const auto v = decimalIn(doc, self, error);
    // A polyline's edit holds a coordinate, the other kinds' a radius.
    const bool point = d.shapeKind == ShapeKind::Polyline;
    if (!v
        || !storable(doc, self, point ? RangedValue::OutlinePoint : RangedValue::Radius,
                     point ? *v : std::abs(*v), error))
        return false;
    d.radiusMm = std::abs(*v);
    (vertical ? d.radiusYMm : d.radiusXMm) = std::abs(*v);
    refreshEditorSizes(d);
    if (d.shapeKind == ShapeKind::Circle || d.shapeKind == ShapeKind::RegularPolygon) {
        // Both edits and all three radii agree.
        if (!setControlText(doc, edit(vertical ? 6 : 7), doc.controls.text(self), error))
            return false;
    }
    if (d.shapeKind == ShapeKind::Rectangle)
        buildRectangle(d, d.radiusXMm, d.radiusYMm);
    if (d.shapeKind == ShapeKind::RegularPolygon)
        buildRegularPolygon(d, d.cornerCount, d.radiusMm, kTypedRadiusShift);
    if (d.shapeKind == ShapeKind::Polyline) {
        const int n = doc.controls.spinEdit2;
        OutlineSegment* selected = segmentAt(d, n);
        OutlineSegment* previous = segmentAt(d, n - 1);
        // The selected segment's start drags the previous end along when the
        // two meet. The test sums the signed differences, as it always has.
        if (selected && previous
            && std::abs(selected->x1 - previous->x2 + selected->y1 - previous->y2) < 0.00001)
            (vertical ? previous->y2 : previous->x2) = *v;
        if (selected)
            (vertical ? selected->y1 : selected->x1) = *v;
    }
    return true;
}

// Edit8 (X2) and Edit9 (Y2): the end of the selected segment.
template <bool vertical>
bool endEditRule(DesignDocument& doc, QString* error)
{
    SealDesign& d = doc.design;
    if (d.shapeKind == ShapeKind::None)
        return true;
    const ControlText self = edit(vertical ? 9 : 8);
    const auto v = decimalIn(doc, self, error);
    if (!v || !storable(doc, self, RangedValue::OutlinePoint, *v, error))
        return false;
    const int n = doc.controls.spinEdit2;
    OutlineSegment* selected = segmentAt(d, n);
    OutlineSegment* next = segmentAt(d, n + 1);
    if (selected && next && std::abs(selected->x2 - next->x1 + selected->y2 - next->y1) < 0.00001)
        (vertical ? next->y1 : next->x1) = *v;
    if (selected)
        (vertical ? selected->y2 : selected->x2) = *v;
    return true;
}

bool resolutionRule(DesignDocument& doc, QString* error)
{
    const auto v = integerIn(doc, edit(13), error);
    if (!v)
        return false;
    setUpDown(doc, 22, *v);
    return true;
}

} // namespace

namespace rules {

TextRule shapeAndFrameRule(ControlText id)
{
    if (id == edit(1))
        return frameWidthRule<1>;
    if (id == edit(2))
        return frameWidthRule<2>;
    if (id == edit(3))
        return frameWidthRule<3>;
    if (id == edit(4))
        return frameWidthRule<4>;
    if (id == edit(5))
        return framePictureCountRule;
    if (id == edit(6))
        return startEditRule<false>;
    if (id == edit(7))
        return startEditRule<true>;
    if (id == edit(8))
        return endEditRule<false>;
    if (id == edit(9))
        return endEditRule<true>;
    if (id == edit(13))
        return resolutionRule;
    return nullptr;
}

} // namespace rules

bool setCornerSpin(DesignDocument& doc, int value, QString* error)
{
    if (doc.controls.spinEdit2 == value)
        return true;
    doc.controls.spinEdit2 = value;
    SealDesign& d = doc.design;
    if (d.shapeKind == ShapeKind::None)
        return true;
    d.cornerCount = value;
    if (d.shapeKind != ShapeKind::Polyline)
        return true;
    // The outline edits show the selected segment (element 0 for none).
    const OutlineSegment* s = segmentAt(d, value);
    if (!s)
        return true;
    const OutlineSegment shown = *s;
    return setControlText(doc, edit(6), shortestDecimal(shown.x1), error)
           && setControlText(doc, edit(7), shortestDecimal(shown.y1), error)
           && setControlText(doc, edit(8), shortestDecimal(shown.x2), error)
           && setControlText(doc, edit(9), shortestDecimal(shown.y2), error);
}

void refreshShapeEditor(DesignDocument& doc)
{
    followEditorPointer(doc.design);
    // Adapting the edits to the kind releases the rubber band.
    doc.design.polylineRubberBand = false;
}

} // namespace kalmor
