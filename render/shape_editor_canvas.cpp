/*
 * Redraws the shape editor's preview bitmap: it is cleared to white and given a black one-pixel
 * pen and a white brush, then the current shape kind is drawn. Placed polygons and rectangles, and
 * every polyline, come from the design's millimetre segments. Unplaced polygons and rectangles,
 * and all ellipses and circles, come from the editor's pixel sizes. A cross around the centre is
 * drawn last, over the outline.
 */
#include "render/shape_editor_canvas.h"

#include "model/outline_segment.h"
#include "model/seal_design.h"
#include "model/units.h"
#include "model/rounding.h"
#include "raster/raster_surface.h"

#include <cmath>
#include <numbers>

namespace kalmor {

namespace {

// With the 150-pixel side this is 75, the pixel every shape is centred on.
constexpr int kCentre = kShapeCanvasSide / 2;
constexpr Colour kCrossColour = 0x0000FF;  // red

void line(Canvas& c, int x1, int y1, int x2, int y2)
{
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
}

void drawSegments(Canvas& c, const SealDesign& d)
{
    // Converts a design coordinate in millimetres to a canvas pixel, scaling formSizeMm across the
    // canvas side about the centre.
    auto px = [&](double mm) { return mmtopFrom(kCentre, kShapeCanvasSide, mm, d.formSizeMm); };
    const int n = clampedSegmentCount(d.segmentCount);
    // Segments are read from index 1 up to the clamped count, so slot 0 of d.segments is never
    // drawn here.
    for (int k = 1; k <= n; ++k) {
        const OutlineSegment& s = d.segments[std::size_t(k)];
        line(c, px(s.x1), px(s.y1), px(s.x2), px(s.y2));
    }
}

void drawEllipse(Canvas& c, int a, int b)
{
    // The bounding box reaches a pixels either side of the centre horizontally and b pixels
    // vertically.
    c.ellipse(kCentre - a, kCentre - b, kCentre + a, kCentre + b);
}

// The polygon under the pointer: corner k at angle 2 pi k / N - pi / 2.
void drawRubberPolygon(Canvas& c, const SealDesign& d)
{
    const int n = d.cornerCount;
    // Returning here keeps the angle lambda from dividing by a zero or negative corner count.
    if (n < 1)
        return;
    const double r = d.editorRadiusPx;
    auto angle = [n](int k) { return 2.0 * std::numbers::pi * k / n - std::numbers::pi / 2.0; };
    for (int k = 0; k < n; ++k) {
        const int x1 = int(roundHalfEven(r * std::cos(angle(k)))) + kCentre;
        const int y1 = int(roundHalfEven(r * std::sin(angle(k)))) + kCentre;
        // For k = n - 1 the end angle equals the start angle of corner 0, so the last edge closes
        // the polygon; with n = 4 and r = 50, corner 0 lands at (75, 25) and corner 1 at (125,
        // 75).
        const int x2 = int(roundHalfEven(r * std::cos(angle(k + 1)))) + kCentre;
        // A triangle's end points have always been cut toward zero.
        const double endY = r * std::sin(angle(k + 1));
        // For triangles only, the end y is cut toward zero, so -12.7 gives -12 where rounding
        // gives -13; an edge's end can then sit one pixel off the next edge's start.
        const int y2 = (n == 3 ? int(std::trunc(endY)) : int(roundHalfEven(endY))) + kCentre;
        line(c, x1, y1, x2, y2);
    }
}

void drawRubberRectangle(Canvas& c, int a, int b)
{
    const int left = kCentre - a, right = kCentre + a, top = kCentre - b, bottom = kCentre + b;
    line(c, left, top, right, top);
    line(c, left, bottom, right, bottom);
    line(c, right, top, right, bottom);
    line(c, left, top, left, bottom);
}

} // namespace

void drawShapeCanvas(const SealDesign& d, Bitmap& canvas)
{
    // The canvas is replaced only when it is null or not 150 by 150, so a correctly sized bitmap
    // is reused.
    if (canvas.width() != kShapeCanvasSide || canvas.height() != kShapeCanvasSide || canvas.isNull())
        canvas = Bitmap(kShapeCanvasSide, kShapeCanvasSide, PixelDepth::Rgb32);
    canvas.fill(kWhite);
    Canvas c(canvas);
    c.pen = 0;
    c.brush = kWhite;

    switch (d.shapeKind) {
    case ShapeKind::Polyline:
        drawSegments(c, d);
        break;
    case ShapeKind::RegularPolygon:
        if (d.shapePlaced)
            drawSegments(c, d);
        else
            drawRubberPolygon(c, d);
        break;
    case ShapeKind::Rectangle:
        if (d.shapePlaced)
            drawSegments(c, d);
        else
            drawRubberRectangle(c, d.editorHalfWidthPx, d.editorHalfHeightPx);
        break;
    case ShapeKind::Ellipse:
        // Ellipses and circles always follow the editor's pixel sizes, placed or not, and the
        // white brush fills them.
        drawEllipse(c, d.editorHalfWidthPx, d.editorHalfHeightPx);
        break;
    case ShapeKind::Circle:
        drawEllipse(c, d.editorRadiusPx, d.editorRadiusPx);
        break;
    case ShapeKind::None:
        break;
    }

    c.pen = kCrossColour;
    // Each arm runs from 3 pixels before the centre to 4 past it, in the cross colour.
    line(c, kCentre, kCentre - 3, kCentre, kCentre + 4);
    line(c, kCentre - 3, kCentre, kCentre + 4, kCentre);
}

} // namespace kalmor
