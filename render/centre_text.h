#pragma once

#include "model/rich_text.h"
#include "render/glyph_cell.h"

#include <vector>

namespace kalmor {

class SealMarks;
class GlyphPainter;
struct DesignDocument;
struct RenderState;
struct SealDesign;

// A centre line holds at most this many characters; the rest are left out.
inline constexpr int kMaxCentreLineLength = 999;

// One line of the centre block, ready to lay out: its glyph cells and its
// height, the tallest cell's.
struct CentreLine {
    std::vector<GlyphCell> cells;
    double heightMm = 0.0;
};

// Line k (from 1) of the centre block made into cells: sizes in points times
// centreMmPerPoint, characters as bytes of their charset's code page ("?"
// when the page lacks one). A "*" draws ring k's star but keeps the charset
// typed for it; lines past the last ring have no star kind, so their "*"
// stays an asterisk. An empty line gets one invisible placeholder cell.
CentreLine centreLine(const SealDesign& design, const RichLine& line, int k);

// Every line of the centre text; an empty text still gives one placeholder line.
std::vector<CentreLine> centreLines(const SealDesign& design, const RichText& text);

// Height of the block in mm: the line heights and the gaps between lines,
// all scaled by centreCharHeightPct.
double centreBlockHeight(const SealDesign& design, const std::vector<CentreLine>& lines);

// A cell with the pixel position of the middle of its bottom edge.
struct PlacedGlyph {
    GlyphCell cell;
    int x = 0;
    int y = 0;
    int line = 0;   // the centre line, from 1
    int index = 0;  // 0-based place in its line
};

// Lays the centre lines out as one block around the image centre of state:
// each line centred on its own, the block centred vertically by its height,
// every cell standing on the lower edge of its line. Lines are stepped by
// their scaled heights plus the unscaled line spacing, which is why a block
// with a height percentage other than 100 and some line spacing sits a little
// off centre.
std::vector<PlacedGlyph> layoutCentreText(const DesignDocument& document, const RenderState& state,
                                          GlyphPainter& painter);

// Lays the centre text into marks, upright, each character in its own face,
// size, style and colour, scaled by the centre percentages. Leaves the
// number of centre lines in state.currentRing (capped at 255).
void putcenlines(const DesignDocument& document, RenderState& state, GlyphPainter& painter,
                 SealMarks& marks);

} // namespace kalmor
