#pragma once

namespace kalmor {

class Bitmap;
struct SealDesign;

// The frame panel's sample of a frame of lines.
inline constexpr int kFrameSampleWidth = 81;
inline constexpr int kFrameSampleHeight = 31;

// Repaints sample (resized to 81 x 31 when it differs) as the two frame
// lines seen from the side: line 1 as the top strip, line 2 as the bottom
// one, their heights in proportion to the widths and the gap. The colour
// is frameColor as it stands (0 shows black). Widths that add up to
// nothing leave the sample white. The caller redraws the preview after.
void showramka(const SealDesign& design, Bitmap& sample);

} // namespace kalmor
