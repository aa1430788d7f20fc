#include "render/frame_sample.h"

#include "model/outline_geometry.h"
#include "model/rounding.h"
#include "model/seal_design.h"
#include "raster/raster_surface.h"

#include <cmath>

namespace kalmor {

void showramka(const SealDesign& design, Bitmap& sample)
{
    if (sample.isNull() || sample.width() != kFrameSampleWidth || sample.height() != kFrameSampleHeight)
        sample = Bitmap(kFrameSampleWidth, kFrameSampleHeight, PixelDepth::Rgb32);
    sample.fill(kWhite);

    const double total = design.frameLine1Width + design.frameLine2Width + design.frameGap;
    // A NaN total fails this test too.
    if (!(total > 0) || !std::isfinite(total))
        return;
    Canvas canvas(sample);
    canvas.brush = design.frameColor;
    canvas.pen = design.frameColor;
    const int w = kFrameSampleWidth, h = kFrameSampleHeight;
    // Widths 2, 1 and 1 give y1 = round(15.5) = 16 and y2 = round(23.25) = 23.
    const int y1 = int(roundHalfEven(h * design.frameLine1Width / total));
    poly2(canvas, 0, y1, 0, 0, w, 0, w, y1);
    const int y2 = int(roundHalfEven(h * (design.frameLine1Width + design.frameGap) / total));
    poly2(canvas, 0, y2, w, y2, w, h, 0, h);
}

} // namespace kalmor
