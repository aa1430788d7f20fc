#pragma once

#include <QPainterPath>
#include <QPointF>

namespace kalmor {

struct SealDesign;

// The inside of the design's outline, exact (not rounded to pixels): its
// millimetres scaled by scale, its centre at centre.
QPainterPath outlinePath(const SealDesign& design, double scale, QPointF centre);

} // namespace kalmor
