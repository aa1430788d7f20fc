#pragma once

namespace kalmor {

class Bitmap;
struct SealDesign;

// The shape editor's canvas: 150 x 150 pixels, formSizeMm millimetres
// across, centre at (75, 75).
inline constexpr int kShapeCanvasSide = 150;

// Redraws canvas (resized to 150 x 150 when it differs): white, the outline
// in a black one-pixel pen (ellipses and circles filled white), then the
// red centre cross. A placed outline is drawn from the design; a shape not
// yet placed follows the editor's pixel sizes. Call followEditorPointer
// first so that a rubber-band end lies at the pointer.
void drawShapeCanvas(const SealDesign& design, Bitmap& canvas);

} // namespace kalmor
