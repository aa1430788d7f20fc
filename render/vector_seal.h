#pragma once

#include "render/seal_renderer.h"
#include "render/vector_marks.h"

#include <QPainterPath>
#include <QSize>

#include <vector>

namespace kalmor {

// A seal laid out as filled paths on a square of size pixels, which spans
// formSizeMm millimetres; the seal's centre is the square's middle.
struct VectorSeal {
    int size = 0;
    double formSizeMm = 0;
    // In laying order, later over earlier; marks of one colour that touch
    // are one path.
    std::vector<VectorMark> marks;
    QPainterPath outline;           // the inside of the outline, for a negative
};

// Lays the design out as the raster render of a size × size target would
// (the same insets, glyph frames, cells and picture rectangles) and keeps
// every mark as a path. Drawn when the seal has an outline; then vector
// holds the marks.
RenderOutcome layVectorSeal(DesignDocument& document, int size, VectorSeal& vector);

// How many pixels a vector layout takes for a form: fine enough that the
// layout's whole-pixel steps are a hundredth of a millimetre.
int vectorLayoutSize(int formSizeMm);

} // namespace kalmor
