#include "render/picture_mask.h"

#include <algorithm>

namespace kalmor {

Bitmap uncolor(const Bitmap& picture, std::uint8_t threshold)
{
    if (picture.isNull())
        return {};
    Bitmap mask(picture.width(), picture.height(), PixelDepth::Mono1);
    // Runs once per opened picture, never while rendering, so plain pixel
    // reads are fast enough; the mask starts white and only ink is written.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Colour c = picture.pixel(x, y);
            if (std::min({redOf(c), greenOf(c), blueOf(c)}) <= threshold)
                mask.setPixel(x, y, 0);
        }
    }
    return mask;
}

} // namespace kalmor
