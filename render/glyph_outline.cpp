#include "render/glyph_outline.h"

#include "model/rounding.h"

#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace kalmor {

std::optional<GlyphDrawing> glyphDrawing(const MeasuredGlyph& glyph, std::int64_t x0, std::int64_t y0,
                                         std::int64_t escapement, std::int64_t h, std::int64_t w)
{
    if (h <= 0 || w <= 0 || h > kMaxGlyphPx || w > kMaxGlyphPx || glyph.sizePerCell <= 0)
        return std::nullopt;
    if (std::abs(x0) > kMaxFramePx || std::abs(y0) > kMaxFramePx)
        return std::nullopt;

    // The font engine renders at about the final size, where it keeps thin
    // strokes that a scaled outline would lose between pixel centres; the
    // transform makes up the remainder exactly.
    GlyphDrawing drawing;
    drawing.font = glyph.glyph.font;
    drawing.font.setPixelSize(
        int(std::clamp<std::int64_t>(roundHalfEven(h * glyph.sizePerCell), 1, 2 * kMaxGlyphPx)));
    drawing.metrics = GlyphMetricsCache::shared().drawn(drawing.font, glyph.glyph.text);
    const double cell = drawing.metrics.cell;
    const double advance = drawing.metrics.advance;
    if (cell <= 0)
        return std::nullopt;
    const double scaleY = double(h) / cell;
    // A glyph without advance keeps its natural proportions.
    const double scaleX = advance > 0 ? double(w) / advance : scaleY;

    drawing.origin = QPointF(0, drawing.metrics.ascent);
    drawing.place.translate(double(x0), double(y0));
    // Screen rotation is clockwise; escapement is not.
    drawing.place.rotate(-double(escapement + 1) / 10.0);
    drawing.place.scale(scaleX, scaleY);
    return drawing;
}

std::array<QPointF, 4> glyphCellCorners(const GlyphFrame& frame)
{
    QTransform place;
    place.translate(double(frame.x0), double(frame.y0));
    place.rotate(-double(frame.escapement + 1) / 10.0);
    const double w = double(frame.w), h = double(frame.h);
    return {place.map(QPointF(0, 0)), place.map(QPointF(w, 0)), place.map(QPointF(w, h)),
            place.map(QPointF(0, h))};
}

QPainterPath glyphOutline(const MeasuredGlyph& glyph, const GlyphFrame& frame)
{
    const std::optional<GlyphDrawing> drawing =
        glyphDrawing(glyph, frame.x0, frame.y0, frame.escapement, frame.h, frame.w);
    if (!drawing)
        return {};
    QPainterPath outline;
    outline.addText(drawing->origin, drawing->font, glyph.glyph.text);
    return drawing->place.map(outline);
}

} // namespace kalmor
