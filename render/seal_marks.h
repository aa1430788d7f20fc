#pragma once

// Where the layers put what they draw. The layers lay the seal out in the
// pixels of a target (insets, ring glyph frames, centre lines, picture
// rectangles); a SealMarks turns each laid-out mark into ink: RasterMarks
// into the pixels of a bitmap, VectorMarks into filled paths.

#include "raster/colour.h"
#include "raster/ellipse_stack.h"
#include "render/drawn_glyph.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <memory>

namespace kalmor {

class Bitmap;
struct GlyphFrame;
struct MeasuredGlyph;

// Takes the cells of a band of pictures, a run of columns at a time:
// lines[k] and lines[k + 1] (count + 1 corners each) bound column k, and
// cell i of a column has the corners lines[k][i], lines[k + 1][i],
// lines[k + 1][i + 1], lines[k][i + 1] (the two lines swapped when
// laterLineFirst). Corners are target pixels.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void fillColumns(const QPoint* const* lines, int columns, int count,
                             bool laterLineFirst) = 0;
};

// Which line and place a glyph has in the design, for those who record it.
struct GlyphSource {
    TextLineKind kind = TextLineKind::Upper;
    int line = 0;
    int index = 0;
};

class SealMarks {
public:
    virtual ~SealMarks() = default;

    // The target's size in pixels; the layers scale the form onto its smaller side.
    virtual QSize size() const = 0;

    // Filled ellipses in their boxes (the pixels left..right-1, top..bottom-1),
    // each over the ones before; a white one clears what lies under it.
    virtual void ellipses(const StackedEllipse* stack, int count) = 0;
    // A quadrilateral of a band of lines, its boundary pixels included.
    virtual void quadrilateral(const std::array<QPoint, 4>& corners, Colour colour) = 0;
    // Where the cells of one band of pictures go, all in one colour.
    virtual std::unique_ptr<CellSink> cells(Colour colour) = 0;
    // A glyph in the frame the layout gave it.
    virtual void glyph(const MeasuredGlyph& glyph, const GlyphFrame& frame, Colour colour,
                       const GlyphSource& source) = 0;
    // The black of mask scaled onto placed (target pixels, may reach past the
    // target) takes tint; its white leaves what is under it.
    virtual void maskPicture(const QRect& placed, const Bitmap& mask, Colour tint) = 0;
};

} // namespace kalmor
