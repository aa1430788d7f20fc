#pragma once

#include "model/rich_text.h"
#include "render/glyph_cell.h"

#include <vector>

namespace kalmor {

// A ring line holds at most this many characters; the rest of a longer
// line is left out.
inline constexpr int kMaxRingLineCells = 999;

// The cells of one ring line. Each character becomes the byte of its
// charset's code page ('?' when the page lacks it); a "*" becomes the star
// of starKind in the default charset, keeping the style, colour and size
// of the "*". Heights are the point size times mmPerPoint.
std::vector<GlyphCell> ringGlyphs(const RichLine& line, double mmPerPoint, int starKind);

} // namespace kalmor
