#pragma once

#include "render/ring_layout.h"

#include <vector>

namespace kalmor {

class GlyphPainter;
class RenderProgress;
class SealMarks;
struct DesignDocument;
struct RenderState;

// Lays the text rings into marks from the outline inward, starting at
// state.currentInset: ring k from line k of the upper and lower lines, at
// most one ring per ring style (the lines past the last style are left
// out), each with its indents, inverted background and underline. Empty
// editors still give ring 1, laid with an invisible placeholder. The rings
// stop at the first that would pass state.maxInset. Sets the design's
// status prefix per ring and reports progress while state.finalRender.
// Returns what each ring reached took and where its characters went.
std::vector<RingRecord> putalllines(DesignDocument& document, RenderState& state, GlyphPainter& painter,
                                    SealMarks& marks, RenderProgress* progress = nullptr);

} // namespace kalmor
