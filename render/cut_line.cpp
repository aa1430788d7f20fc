#include "render/cut_line.h"

#include "model/seal_design.h"
#include "render/outline_path.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kalmor {

namespace {

// Steps along an ellipse's offset curve: a chord strays less than a tenth
// of a micrometre from the curve on forms up to a metre.
constexpr int kEllipseSteps = 2880;
// Qt's path union flattens arcs half a unit off; worked in fiftieths of a
// layout pixel, the round corners stay true to well under a micrometre.
constexpr double kUnionScale = 50;

// An ellipse's offset is no ellipse: each point moves along its normal.
QPainterPath ellipseOffset(QPointF centre, double a, double b, double distance)
{
    QPolygonF curve;
    curve.reserve(kEllipseSteps + 1);
    for (int i = 0; i < kEllipseSteps; ++i) {
        const double t = 2 * std::numbers::pi * i / kEllipseSteps;
        const double c = std::cos(t), s = std::sin(t);
        const double nx = b * c, ny = a * s, length = std::hypot(nx, ny);
        curve << QPointF(centre.x() + a * c + distance * nx / length, centre.y() + b * s + distance * ny / length);
    }
    QPainterPath path;
    path.addPolygon(curve);
    path.closeSubpath();
    return path;
}

// The outer edge of the polygon grown by a disc of the distance.
QPainterPath polygonOffset(const QPainterPath& polygon, double distance)
{
    const QTransform up = QTransform::fromScale(kUnionScale, kUnionScale);
    const QPainterPath shape = up.map(polygon);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * distance * kUnionScale);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath grown = shape.united(stroker.createStroke(shape));
    // The largest ring is the outer edge; any others are holes left in
    // deep notches, which the cutter does not follow.
    QPolygonF outer;
    double largest = -1;
    for (const QPolygonF& ring : grown.toSubpathPolygons()) {
        const QRectF box = ring.boundingRect();
        if (box.width() * box.height() > largest) {
            largest = box.width() * box.height();
            outer = ring;
        }
    }
    QPainterPath path;
    path.addPolygon(up.inverted().map(outer));
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath cutLine(const SealDesign& design, int size, double cutMm)
{
    const double scale = double(size) / std::max(design.formSizeMm, 1);
    const QPointF centre(size / 2, size / 2);  // where the layout puts the seal's centre
    const double distance = cutMm * scale;
    if (design.shapeKind == ShapeKind::Circle || design.shapeKind == ShapeKind::Ellipse) {
        const bool circle = design.shapeKind == ShapeKind::Circle;
        const double a = (circle ? design.radiusMm : design.radiusXMm) * scale;
        const double b = (circle ? design.radiusMm : design.radiusYMm) * scale;
        if (std::abs(a - b) < 1e-9 || distance == 0) {
            QPainterPath path;
            path.addEllipse(centre, a + distance, b + distance);
            return path;
        }
        return ellipseOffset(centre, a, b, distance);
    }
    const QPainterPath polygon = outlinePath(design, scale, centre);
    return distance > 0 ? polygonOffset(polygon, distance) : polygon;
}

} // namespace kalmor
