#pragma once

#include "raster/raster_surface.h"

#include <cstdint>

namespace kalmor {

// The threshold the centre pictures use when the brightness slider is at
// its start position, and the one the frame and underline pictures always use.
inline constexpr std::uint8_t kDefaultMaskThreshold = 128;

// Turns a loaded picture of any depth into a mask of the same size: a pixel
// becomes black ink as soon as one of its channels is at or below threshold,
// otherwise it stays white. A pure red pixel is therefore ink at any
// threshold, and threshold 255 inks the whole picture. A null picture gives
// a null mask.
Bitmap uncolor(const Bitmap& picture, std::uint8_t threshold);

} // namespace kalmor
