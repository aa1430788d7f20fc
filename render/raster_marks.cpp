/*
 * Implements the seal's mark sink on a bitmap. Ellipse stacks, quadrilaterals, glyphs and picture
 * masks go straight into m_target through raster helpers. Band cells go through a RasterCells
 * object that owns a canvas in the band's colour. Given a glyph list, each glyph drawn with a
 * non-empty frame is also recorded with its source and cell corners.
 */
#include "render/raster_marks.h"

#include "raster/raster_surface.h"
#include "render/band_drawing_p.h"
#include "render/glyph_outline.h"

namespace kalmor {

namespace {

Canvas& inColour(Canvas& canvas, Colour colour)
{
    canvas.brush = colour;
    canvas.pen = colour;
    return canvas;
}

// A band's cells go through a canvas of their colour, which the painter keeps
// a reference to.
class RasterCells final : public CellSink {
public:
    // m_canvas is declared before m_painter, so it is built first, and inColour sets its brush and
    // pen before the painter takes it.
    RasterCells(Bitmap& target, Colour colour) : m_canvas(target), m_painter(inColour(m_canvas, colour)) {}

    void fillColumns(const QPoint* const* lines, int columns, int count, bool laterLineFirst) override
    {
        m_painter.fillColumns(lines, columns, count, laterLineFirst);
    }

private:
    Canvas m_canvas;
    band::CellPainter m_painter;
};

} // namespace

RasterMarks::RasterMarks(Bitmap& target, std::vector<DrawnGlyph>* drawnGlyphs)
    : m_target(target), m_drawnGlyphs(drawnGlyphs)
{
}

QSize RasterMarks::size() const
{
    return QSize(m_target.width(), m_target.height());
}

void RasterMarks::ellipses(const StackedEllipse* stack, int count)
{
    fillEllipseStack(m_target, stack, count);
}

void RasterMarks::quadrilateral(const std::array<QPoint, 4>& corners, Colour colour)
{
    Canvas canvas(m_target);
    inColour(canvas, colour).polygon(corners.data(), int(corners.size()));
}

std::unique_ptr<CellSink> RasterMarks::cells(Colour colour)
{
    return std::make_unique<RasterCells>(m_target, colour);
}

void RasterMarks::glyph(const MeasuredGlyph& glyph, const GlyphFrame& frame, Colour colour,
                        const GlyphSource& source)
{
    drawRotatedGlyph(m_target, glyph, frame.x0, frame.y0, frame.escapement, frame.h, frame.w, colour);
    // Glyphs whose frame has no width or height are drawn but not recorded, so every recorded
    // entry has cell corners with area.
    if (m_drawnGlyphs && frame.h > 0 && frame.w > 0)
        m_drawnGlyphs->push_back(
            {glyph.glyph.text, source.kind, source.line, source.index, glyphCellCorners(frame)});
}

void RasterMarks::maskPicture(const QRect& placed, const Bitmap& mask, Colour tint)
{
    stretchMask(m_target, placed, mask, tint);
}

} // namespace kalmor
