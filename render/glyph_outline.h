#pragma once

#include "render/glyph_metrics_cache.h"
#include "render/glyph_painter.h"

#include <QFont>
#include <QTransform>

#include <array>
#include <optional>

namespace kalmor {

// Larger cells than this are no glyph any target can show; they are not drawn.
inline constexpr std::int64_t kMaxGlyphPx = 1 << 16;
// Pixel lengths from absurd sizes saturate here, so that products with
// percentages stay far inside 64 bits; frames placed further out lie off
// every target.
inline constexpr std::int64_t kMaxFramePx = std::int64_t(1) << 30;

// How a glyph of a frame is drawn: the font at about the final size, the
// baseline origin in font pixels, and the transform onto the target that
// turns the glyph about (x0, y0) by escapement + 1 tenths of a degree and
// stretches it to the cell. Nothing when the frame draws no glyph.
struct GlyphDrawing {
    QFont font;
    QPointF origin;
    QTransform place;
    DrawnMetrics metrics;
};

std::optional<GlyphDrawing> glyphDrawing(const MeasuredGlyph& glyph, std::int64_t x0, std::int64_t y0,
                                         std::int64_t escapement, std::int64_t h, std::int64_t w);

// The cell of a glyph frame in target pixels: top-left, top-right along the
// baseline, bottom-right, bottom-left, turned as the glyph is drawn.
std::array<QPointF, 4> glyphCellCorners(const GlyphFrame& frame);

// The glyph's outline on the target, in target pixels.
QPainterPath glyphOutline(const MeasuredGlyph& glyph, const GlyphFrame& frame);

} // namespace kalmor
