/*
 * Turns the design's outline into an exact Qt path: a circle or ellipse becomes one ellipse, and
 * any other shape becomes a closed polygon, scaled from millimetres and placed about centre.
 */
#include "render/outline_path.h"

#include "model/seal_design.h"

#include <QPolygonF>

namespace kalmor {

QPainterPath outlinePath(const SealDesign& design, double scale, QPointF centre)
{
    QPainterPath shape;
    if (design.shapeKind == ShapeKind::Circle || design.shapeKind == ShapeKind::Ellipse) {
        const bool circle = design.shapeKind == ShapeKind::Circle;
        const double rx = (circle ? design.radiusMm : design.radiusXMm) * scale;
        const double ry = (circle ? design.radiusMm : design.radiusYMm) * scale;
        shape.addEllipse(centre, rx, ry);
        return shape;
    }
    QPolygonF polygon;
    const int n = clampedSegmentCount(design.segmentCount);
    // Corners come from segments 1 to n, each giving its start point; index 0 of the table is
    // skipped.
    for (int i = 1; i <= n; ++i) {
        const OutlineSegment& s = design.segments[size_t(i)];
        polygon << QPointF(centre.x() + s.x1 * scale, centre.y() + s.y1 * scale);
    }
    shape.addPolygon(polygon);
    shape.closeSubpath();
    return shape;
}

} // namespace kalmor
