#pragma once

#include "render/drawn_glyph.h"

#include <QString>

#include <vector>

namespace kalmor {

class Bitmap;
class RenderProgress;
class SealMarks;
struct DesignDocument;
struct RenderState;
struct SealDesign;

// How a render ended.
enum class RenderOutcome {
    Drawn,         // the seal is in the target
    NoOutline,     // refused before touching the target: no outline is set
    EmptyOutline,  // the target is cleared, but the outline has no segments to draw
};

// Whether the design has an outline to render: a shape kind that has been
// placed, and for a polyline at least one segment that no longer follows
// the pointer. The preview button and the create button refuse without one.
bool hasOutline(const SealDesign& design);

// The message a refused render shows the user, empty for any other outcome.
QString refusalMessage(RenderOutcome outcome);

// Draws the seal into target from the outline inward: frame, text rings with
// their underlines, outline line, centre pictures, centre text; the target
// is first cleared to the background RGB(253, 253, 253). formSizeMm spans
// the target's smaller side. finalImage marks the created seal image: it
// sets design.imageCreated and sends per-layer progress to progress (which
// may be null). The last segment of a polyline still being drawn is left
// out for this render only. state holds the render's working values
// afterwards (insets, scale, counters). When drawnGlyphs is given, every
// glyph drawn is appended to it with its cell's corners in target pixels.
RenderOutcome preview(DesignDocument& document, RenderState& state, Bitmap& target, bool finalImage,
                      RenderProgress* progress = nullptr,
                      std::vector<DrawnGlyph>* drawnGlyphs = nullptr);

// The layout of preview, laid into marks of marks.size() pixels: every
// layer computes where its marks go exactly as for a bitmap of that size,
// and marks decides what a mark becomes. A NoOutline or EmptyOutline
// render lays nothing.
RenderOutcome drawSeal(DesignDocument& document, RenderState& state, SealMarks& marks,
                       bool finalImage, RenderProgress* progress = nullptr);

} // namespace kalmor
