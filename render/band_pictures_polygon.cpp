// A band of pictures along a polygonal outline (polyline, regular polygon,
// rectangle): each side is cut into columns of about 1.5 per pixel of its
// length and rows of one pixel across the band; a cell is painted when the
// picture pixel it stands for is not white.

#include "model/outline_geometry.h"
#include "model/rounding.h"
#include "model/seal_design.h"
#include "render/band_drawing_p.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"

#include <cmath>
#include <memory>

namespace kalmor::band {

namespace {

struct Pixel64 {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

double length(const OutlineSegment& s)
{
    return std::hypot(s.x2 - s.x1, s.y2 - s.y1);
}

// The point m/h of the way from a to b, integer division truncating as the
// cells of neighbouring columns and rows must meet exactly.
QPoint between(Pixel64 a, Pixel64 b, std::int64_t m, std::int64_t h)
{
    return QPoint(pinnedPixel(a.x + m * (b.x - a.x) / h), pinnedPixel(a.y + m * (b.y - a.y) / h));
}

} // namespace

void drawPolygonPictures(const SealDesign& design, RenderState& state, Canvas& canvas,
                         const PixelScale& scale, const Band& band, RenderProgress* progress)
{
    const int n = clampedSegmentCount(design.segmentCount);
    const bool noMitre = !isFlagSet(band.settings.uniform);
    // inner: the band's inner edge; outer: its outer edge, the mitred
    // parallel outline when uniform (trapezoids meeting on the corner
    // bisectors), otherwise each side moved on its own (rectangles).
    auto inner = std::make_unique<SegmentTable>();
    auto outer = std::make_unique<SegmentTable>();
    getline(design.segments, *inner, n, band.inset + band.width1, false);
    getline(*inner, *outer, n, -band.width1, noMitre);

    double perimeter = 0.0;
    for (int i = 1; i <= n; ++i)
        perimeter += length((*outer)[size_t(i)]);
    const std::int64_t rows = scale.px(band.width1);
    const std::int64_t work = std::int64_t(scale.px(1.5 * perimeter)) * rows;
    if (rows <= 0 || work > kMaxBandWork || !std::isfinite(perimeter))
        return;

    LayerProgress cells(state, progress, design.pictures.statusPrefix, work);
    const PictureInk ink(band.source);
    if (ink.empty())
        return;
    const std::int64_t w = ink.width(), hp = ink.height();
    CellPainter painter(canvas);

    auto toPixel = [&](double xMm, double yMm) {
        return Pixel64{std::int64_t(scale.px(xMm)) + scale.cx, std::int64_t(scale.px(yMm)) + scale.cy};
    };

    for (int i = 1; i <= n; ++i) {
        const OutlineSegment& in = (*inner)[size_t(i)];
        const OutlineSegment& out = (*outer)[size_t(i)];
        const double sideLength = length(out);
        const std::int64_t columns = scale.px(1.5 * sideLength);
        const Pixel64 i1 = toPixel(in.x1, in.y1), i2 = toPixel(in.x2, in.y2);
        const Pixel64 o1 = toPixel(out.x1, out.y1), o2 = toPixel(out.x2, out.y2);
        const std::int64_t repeats = std::clamp<std::int64_t>(
            isFlagSet(band.settings.perSide)
                ? band.count
                : (perimeter > 0 ? roundHalfEven(sideLength / perimeter * band.count) : 0),
            0, kMaxRepeats);
        const std::int64_t span = w * repeats - 1;

        for (std::int64_t j = 0; j < columns; ++j) {
            const std::int64_t x = (span * j / columns) % w;
            const Pixel64 ia{i1.x + (i2.x - i1.x) * j / columns, i1.y + (i2.y - i1.y) * j / columns};
            const Pixel64 ib{i1.x + (i2.x - i1.x) * (j + 1) / columns,
                             i1.y + (i2.y - i1.y) * (j + 1) / columns};
            const Pixel64 oa{o1.x + (o2.x - o1.x) * j / columns, o1.y + (o2.y - o1.y) * j / columns};
            const Pixel64 ob{o1.x + (o2.x - o1.x) * (j + 1) / columns,
                             o1.y + (o2.y - o1.y) * (j + 1) / columns};
            // Row 0 lies on the inner edge and shows the picture's bottom
            // row, so pictures stand upright seen from the centre.
            QPoint lowA = between(ia, oa, 0, rows), lowB = between(ib, ob, 0, rows);
            for (std::int64_t r = 0; r < rows; ++r) {
                cells.step();
                const QPoint highA = between(ia, oa, r + 1, rows), highB = between(ib, ob, r + 1, rows);
                if (ink.at(x, hp * (rows - r - 1) / rows))
                    painter.fill(lowA, lowB, highB, highA);
                lowA = highA;
                lowB = highB;
            }
        }
    }
}

} // namespace kalmor::band
