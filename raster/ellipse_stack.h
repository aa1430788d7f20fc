#pragma once

#include "raster/colour.h"

namespace kalmor {

class Bitmap;

// One ellipse of a stack: the box of Canvas::ellipse, filled and outlined
// in one colour.
struct StackedEllipse {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    Colour colour = 0;
};

// Paints the ellipses in order, each over the ones before, giving exactly
// the pixels of Canvas::ellipse with pen and brush of its colour for each in
// turn. Each row's final colours are worked out first and written once, so
// a ring of concentric ellipses costs its ring, not all of its discs. A run
// that already holds its final colour is only read: the inside that a band
// of lines whitens is mostly white already.
void fillEllipseStack(Bitmap& target, const StackedEllipse* ellipses, int count);

} // namespace kalmor
