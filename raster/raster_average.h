#pragma once

namespace kalmor {

class Bitmap;

// Scales the whole of src over the whole of dst, each channel of a dst pixel
// the mean of the src pixels it covers: half-inked areas come out half
// lighter instead of solid, and colours stay the colours they are. Reducing,
// every src pixel counts in exactly one dst pixel (the run that starts inside
// it, as stretchCopy merges them); enlarging repeats the pixel under each dst
// pixel's centre. Sources of another depth are averaged after conversion to
// 16 bits, the depth of the seal image.
void averageCopy(Bitmap& dst, const Bitmap& src);

} // namespace kalmor
