#pragma once

#include "raster/raster_surface.h"

namespace kalmor {

// The pictures a fresh design starts with, both monochrome (black on white).

// 50 x 20: an isosceles triangle, apex on the middle of the top row, base
// along the whole bottom row. Starts every underline and the frame of pictures.
Bitmap triangleUnderlinePicture();

// 125 x 125: a five-pointed star inside a double ring. Starts every centre picture.
Bitmap centreEmblemPicture();

} // namespace kalmor
