/*
 * Converts a ring line into glyph cells, keeping the line's order, up to kMaxRingLineCells of
 * them, and swaps each "*" for the chosen star glyph read in charset 1.
 */
#include "render/ring_glyphs.h"

#include <algorithm>

namespace kalmor {

std::vector<GlyphCell> ringGlyphs(const RichLine& line, double mmPerPoint, int starKind)
{
    const std::size_t count = std::min(line.size(), std::size_t(kMaxRingLineCells));
    std::vector<GlyphCell> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        GlyphCell cell = glyphCellOf(line[i], mmPerPoint);
        if (line[i].code == U'*') {
            substituteStar(cell, starKind);
            cell.charset = 1;  // ring stars are read in the default charset
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

} // namespace kalmor
