#pragma once

#include <QPainterPath>

namespace kalmor {

struct SealDesign;

// Where a seal is cut out of its sheet: the outline moved outward by cutMm
// all round (round at the corners of a polygon), one closed line, in the
// pixels of a size × size layout of the form, like the seal's marks.
QPainterPath cutLine(const SealDesign& design, int size, double cutMm);

} // namespace kalmor
