#pragma once

#include "render/glyph_cell.h"
#include "render/ring_path.h"

#include <cstdint>
#include <vector>

namespace kalmor {

class Bitmap;
class GlyphPainter;
class LayerProgress;
class SealMarks;
struct RenderState;
struct SealDesign;
struct TextLineStyle;

// One character as a ring laid it: which cell of which line, the sample it
// stands on, and the target pixel handed to the glyph painter.
struct RingGlyph {
    bool lowerLine = false;
    int cell = 0;     // 0-based index in its line
    int side = 0;     // split by sides: the side (1-based) it lies on; else 0
    int sample = 0;   // index of the sample in the path it was laid on
    RingSample at;    // that sample
    int x = 0;        // target pixels
    int y = 0;
};

// What one ring took of the seal and where its characters went.
struct RingRecord {
    int ring = 0;
    double startInset = 0.0;  // where the ring's characters begin, after its top indent
    double pathInset = 0.0;   // where its samples lie, after the pre-advance
    double endInset = 0.0;    // after the post-advance, before the bottom indent
    double height = 0.0;      // inset the characters take
    bool laid = false;        // false when the ring would pass maxInset or has no outline
    int lastSample = -1;      // N of the shared path (not used by the split by sides)
    std::vector<RingGlyph> glyphs;
};

// What the ring layout draws with and into.
struct RingCanvas {
    const SealDesign& design;
    RenderState& state;
    GlyphPainter& painter;
    SealMarks& marks;
    LayerProgress& progress;
};

// The cells a putline call lays: count cells from cells, the first being
// cell firstIndex of its line.
struct LineCells {
    const GlyphCell* cells = nullptr;
    int count = 0;
    int firstIndex = 0;
    bool lowerLine = false;  // turned characters
    int side = 0;
};

// Lays the cells on the path's samples from index a toward index b and
// draws them. Each character stands on the sample at the middle of its
// advance, positions scaled from the advances onto a..b; with edgeAligned
// the first character's leading edge is on a, else its middle. Without
// automatic distribution the run first takes its natural length (spacing
// included) around the middle of a..b. The ring's offsetPct shifts every
// character by that share of the samples. A path with no samples or no
// length, and a run whose advances add up to nothing, lay nothing.
void putline(RingCanvas& ring, const TextLineStyle& style, const RingPath& path,
             const LineCells& line, bool edgeAligned, std::int64_t a, std::int64_t b,
             RingRecord& record);

// Lays and draws ring state.currentRing from its two lines (at least one
// holding a cell): the inverted background, then the characters on the
// outline moved inward by the current inset, taking the ring's height of
// inset around them as its placement says. Leaves the ring out, without
// advancing, when its pre-advance passes maxInset.
void circleit(RingCanvas& ring, const TextLineStyle& style, const std::vector<GlyphCell>& upper,
              const std::vector<GlyphCell>& lower, RingRecord& record);

} // namespace kalmor
