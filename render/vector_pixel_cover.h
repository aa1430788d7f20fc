#pragma once

#include <QPainterPath>
#include <QPolygon>

#include <vector>

namespace kalmor {

// What a raster fill of a shape on whole-pixel corners inks: the pixels
// inside it and the pixels its edges pass, each pixel whose centre lies
// within half a pixel of an edge across the edge's minor axis (as the line
// drawing picks them). That is the shape swept by the diamond inscribed in a
// pixel: grown by half a pixel along the axes, less at slants, where the
// raster's steps reach out half as far on average. Shapes that the raster
// shows touching then meet or overlap instead of leaving a hairline
// between them. The loops bound the shape in pixel positions (outlines
// turning one way, holes the other); the path is in target units, pixel
// (x, y) spanning x..x + 1, and fills by the winding rule, as its loops
// overlap where the outline turns inward.
QPainterPath pixelCover(std::vector<QPolygon> loops);

} // namespace kalmor
