#pragma once

// A page of vector output: filled shapes to engrave and hairlines to cut,
// in millimetres from the page's top left corner, y growing downwards.

#include "raster/colour.h"

#include <QPainterPath>
#include <QSizeF>

#include <vector>

namespace kalmor {

struct PageShape {
    QPainterPath path;  // filled by its own fill rule
    Colour colour = 0;
};

struct VectorPage {
    QSizeF sizeMm;
    std::vector<PageShape> ink;        // in laying order, later over earlier
    std::vector<QPainterPath> cuts;    // closed lines for the cutter, drawn over the ink
};

// Laser software takes pure red hairlines as cuts and black fills as
// engraving.
inline constexpr Colour kCutColour = rgb(255, 0, 0);
inline constexpr double kCutLineWidthMm = 0.01;

} // namespace kalmor
