#pragma once

namespace kalmor {

// Millimetres to pixels when formSizeMm millimetres span extentPx pixels:
// extentPx * mm / formSizeMm in extended precision, halves rounded to the
// even neighbour. The shape editor passes 150, renderers the target's
// smaller side. A form size below 1 (only a damaged design file can hold
// one) counts as 1, and results beyond the int range are pinned to it.
int mmtop(int extentPx, double mm, int formSizeMm);

// The pixel mm millimetres from pixel centre: centre + mmtop(...), added in
// 64 bits and pinned to the int range, so that a far length cannot wrap.
int mmtopFrom(int centre, int extentPx, double mm, int formSizeMm);

// Millimetres of px shape-editor pixels: px * formSizeMm / 150. The product
// is exact in 64 bits so absurd sizes cannot wrap.
double ptomm(int px, int formSizeMm);

// The shape editor's canvas: formSizeMm millimetres span this many pixels.
inline constexpr int kEditorExtentPx = 150;

} // namespace kalmor
