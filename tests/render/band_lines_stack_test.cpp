#include "band_test_support.h"
#include "render/raster_marks.h"

#include "model/seal_design.h"
#include "model/units.h"
#include "render/band_drawing.h"
#include "render/band_drawing_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kalmor {
namespace {

using namespace kalmor::testing;

constexpr Colour kInk = 0x00AA2800;

// A ground of stripes, so that the band's ink, its whitened inside and the
// pixels it must leave alone all show in a comparison.
Bitmap stripes(int width, int height, PixelDepth depth)
{
    Bitmap b(width, height, depth);
    const Colour colours[] = {kBackground, rgb(255, 0, 0), rgb(10, 200, 30), 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, colours[(x / 4 + y / 7) % 4]);
    return b;
}

// A band of lines on a round outline as four discs drawn one over another:
// line 1 in ink, white inside it, line 2 in ink, white inside that.
void drawAsDiscs(const SealDesign& design, Bitmap& target, const Band& band)
{
    Canvas canvas(target);
    const int cx = target.width() / 2, cy = target.height() / 2;
    const int s = 2 * std::min(cx, cy);
    auto disc = [&](double rxMm, double ryMm, Colour colour) {
        const int rx = band::pinnedPixel(mmtop(s, rxMm, design.formSizeMm));
        const int ry = band::pinnedPixel(mmtop(s, ryMm, design.formSizeMm));
        if (rx > 0 && ry > 0) {
            canvas.brush = canvas.pen = colour;
            canvas.ellipse(cx - rx, cy - ry, cx + rx, cy + ry);
        }
    };
    const bool circle = design.shapeKind == ShapeKind::Circle;
    double rx = (circle ? design.radiusMm : design.radiusXMm) - band.inset;
    double ry = (circle ? design.radiusMm : design.radiusYMm) - band.inset;
    if (band.width1 > 0)
        disc(rx, ry, kInk);
    rx -= band.width1;
    ry -= band.width1;
    disc(rx, ry, kWhite);
    rx -= band.gap;
    ry -= band.gap;
    if (band.width2 > 0)
        disc(rx, ry, kInk);
    rx -= band.width2;
    ry -= band.width2;
    disc(rx, ry, kWhite);
}

int differingPixels(const Bitmap& a, const Bitmap& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Each pixel of a band of lines on a circle or an ellipse is what drawing
// its discs one over another gave, on every kind of ground and depth.
TEST(BandOfLinesOnRoundOutlines, PaintsWhatItsDiscsDrawnInTurnPaint)
{
    struct Case {
        const char* name;
        ShapeKind kind;
        double rx, ry;  // the circle takes rx
        double inset, width1, gap, width2;
        int width, height;
        PixelDepth depth;
    };
    const Case cases[] = {
        {"start-up frame on a circle", ShapeKind::Circle, 19, 19, 0, 0.4, 0.4, 0.2, 400, 400, PixelDepth::Rgb32},
        {"frame on an ellipse", ShapeKind::Ellipse, 19, 11, 0, 0.6, 0.3, 0.3, 401, 401, PixelDepth::Rgb565},
        {"underline inside an ellipse on a wide target", ShapeKind::Ellipse, 14, 19, 4.5, 0.5, 0, 0, 523, 377,
         PixelDepth::Rgb32},
        {"one line, no gap", ShapeKind::Circle, 19, 19, 0, 1.2, 0, 0, 300, 300, PixelDepth::Rgb565},
        {"line 2 only: the inside of line 1 is whitened", ShapeKind::Circle, 19, 19, 1, 0, 0.5, 0.3, 300, 300,
         PixelDepth::Rgb32},
        {"band running past the centre", ShapeKind::Circle, 3, 3, 1.5, 1, 0.8, 1, 300, 300, PixelDepth::Rgb32},
        {"band past the centre of a flat ellipse", ShapeKind::Ellipse, 18, 1.2, 0.5, 0.5, 0.1, 0.5, 400, 400,
         PixelDepth::Rgb565},
        {"outline larger than the target", ShapeKind::Ellipse, 26, 21, 0, 1.5, 0.5, 1, 300, 300,
         PixelDepth::Rgb32},
        {"negative width from a damaged file", ShapeKind::Circle, 15, 15, 2, 0.6, -1.5, 0.4, 300, 300,
         PixelDepth::Rgb32},
        {"absurd radius", ShapeKind::Circle, 2e8, 2e8, 0, 1.9e8, 0, 0, 200, 200, PixelDepth::Rgb32},
        {"mask target", ShapeKind::Ellipse, 17, 13, 0.3, 0.7, 0.4, 0.4, 333, 333, PixelDepth::Mono1},
    };
    for (const Case& c : cases) {
        SealDesign design = startupDesign();
        design.shapeKind = c.kind;
        design.radiusMm = design.radiusXMm = c.rx;
        design.radiusYMm = c.ry;
        design.inkColor = kInk;
        Band band;
        band.inset = c.inset;
        band.width1 = c.width1;
        band.gap = c.gap;
        band.width2 = c.width2;
        Bitmap expected = stripes(c.width, c.height, c.depth);
        drawAsDiscs(design, expected, band);
        Bitmap drawn = stripes(c.width, c.height, c.depth);
        RenderState state = freshState();

        lineit(design, state, drawn, band, nullptr);

        EXPECT_EQ(differingPixels(drawn, expected), 0) << c.name;
    }
}

} // namespace
} // namespace kalmor
