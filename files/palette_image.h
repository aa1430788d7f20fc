#pragma once

#include <QImage>

namespace kalmor {

class Bitmap;

// The 16-bit seal image as indices into its own colours, when it has at
// most 256 of them (ink, paper and what wear mixed of them, as a rule): the
// same pixels, widened as a 32-bit copy widens them, 8 bits a pixel, or 1
// for two colours, in a fraction of the bytes, which a PNG encoder
// compresses several times faster. A null image for more colours or
// another depth.
QImage paletteCopy(const Bitmap& image);

} // namespace kalmor
