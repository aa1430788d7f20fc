#pragma once

// Fixtures shared by the text ring tests.

#include "band_test_support.h"
#include "render/raster_marks.h"

#include "model/design_document.h"
#include "model/rich_text.h"
#include "render/glyph_painter.h"
#include "render/ring_layout.h"
#include "render/text_rings.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace kalmor::testing {

// One ring line of text in one face: Cyrillic charset, 15 points (3 mm at
// the start-up 0.2 mm per point).
inline RichLine ringLine(const QString& text, int sizePt = 15, Colour colour = 0)
{
    CharFormat format;
    format.faceName = QStringLiteral("Arial");
    format.charset = 204;
    format.sizePt = sizePt;
    format.colour = colour;
    RichLine line;
    for (char32_t c : text.toUcs4())
        line.push_back({c, format});
    return line;
}

// The line with character i's format changed by change.
template <class Change>
RichLine changedAt(const RichLine& line, std::size_t i, Change change)
{
    RichLine out;
    for (std::size_t k = 0; k < line.size(); ++k) {
        RichChar ch = line[k];
        if (k == i)
            change(ch.format);
        out.push_back(ch);
    }
    return out;
}

inline RichText ringText(std::initializer_list<RichLine> lines)
{
    return RichText(std::vector<RichLine>(lines));
}

// The start-up design on a 1000-pixel target (25 pixels per mm), no frame
// drawn, no inset limit: the rings start at the outline.
struct RingScene {
    DesignDocument doc = startupDocument();
    RenderState state;
    Bitmap target = backgroundTarget(1000);
    GlyphPainter painter {40.0, 0};

    RingScene()
    {
        state = freshState();
        state.imageSizePx = 1000;
        state.imageCentreX = 500;
        state.imageCentreY = 500;
    }

    std::vector<RingRecord> run()
    {
        RasterMarks marks(target);
        return putalllines(doc, state, painter, marks);
    }
};

// The glyphs of one line of a ring, in laying order.
inline std::vector<RingGlyph> lineGlyphs(const RingRecord& ring, bool lower)
{
    std::vector<RingGlyph> out;
    for (const RingGlyph& g : ring.glyphs)
        if (g.lowerLine == lower)
            out.push_back(g);
    return out;
}

} // namespace kalmor::testing
