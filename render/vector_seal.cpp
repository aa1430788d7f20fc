#include "render/vector_seal.h"

#include "model/design_document.h"
#include "model/outline_geometry.h"
#include "model/render_state.h"

#include <QPolygonF>

#include <algorithm>

namespace kalmor {

namespace {

constexpr int kPixelsPerMm = 100;
// The largest square a vector layout takes; forms of more than 100 mm get
// coarser steps rather than a band of pictures of billions of cells.
constexpr int kLargestLayout = 10000;

// The inside of the outline in target pixels, exact (not rounded to pixels).
QPainterPath outlineShape(const SealDesign& design, int size)
{
    const double scale = double(size) / std::max(design.formSizeMm, 1);
    const double centre = size / 2;
    QPainterPath shape;
    if (design.shapeKind == ShapeKind::Circle || design.shapeKind == ShapeKind::Ellipse) {
        const bool circle = design.shapeKind == ShapeKind::Circle;
        const double rx = (circle ? design.radiusMm : design.radiusXMm) * scale;
        const double ry = (circle ? design.radiusMm : design.radiusYMm) * scale;
        shape.addEllipse(QPointF(centre, centre), rx, ry);
        return shape;
    }
    QPolygonF polygon;
    const int n = clampedSegmentCount(design.segmentCount);
    for (int i = 1; i <= n; ++i) {
        const OutlineSegment& s = design.segments[size_t(i)];
        polygon << QPointF(centre + s.x1 * scale, centre + s.y1 * scale);
    }
    shape.addPolygon(polygon);
    shape.closeSubpath();
    return shape;
}

} // namespace

int vectorLayoutSize(int formSizeMm)
{
    return std::clamp(std::max(formSizeMm, 1) * kPixelsPerMm, 2, kLargestLayout);
}

RenderOutcome layVectorSeal(DesignDocument& document, int size, VectorSeal& vector)
{
    VectorMarks marks(QSize(size, size));
    RenderState state;
    // Not the created seal image: the design's own state stays as it was.
    const RenderOutcome outcome = drawSeal(document, state, marks, false);
    vector.size = size;
    vector.formSizeMm = std::max(document.design.formSizeMm, 1);
    vector.marks = marks.joined();
    vector.outline = outcome == RenderOutcome::Drawn ? outlineShape(document.design, size) : QPainterPath();
    return outcome;
}

} // namespace kalmor
