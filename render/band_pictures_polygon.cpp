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
#include "render/truncated_steps.h"

#include <cmath>
#include <memory>
#include <vector>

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

// Steps along the line from a to b in h equal parts: the m-th point is
// a + m * (b - a) / h with integer division truncating, as the cells of
// neighbouring columns and rows must meet exactly. The step adds where the
// division divided; TruncatedSteps keeps the very same integers.
class PointSteps {
public:
    PointSteps(Pixel64 a, Pixel64 b, std::int64_t h, std::int64_t m = 0)
        : m_a(a), m_x(b.x - a.x, h, m), m_y(b.y - a.y, h, m)
    {
    }

    Pixel64 value() const { return {m_a.x + m_x.value(), m_a.y + m_y.value()}; }
    QPoint pinned() const
    {
        const Pixel64 p = value();
        return QPoint(pinnedPixel(p.x), pinnedPixel(p.y));
    }
    void next()
    {
        m_x.next();
        m_y.next();
    }

private:
    Pixel64 m_a;
    TruncatedSteps m_x;
    TruncatedSteps m_y;
};

// A line across the band from a on the inner edge to b on the outer one,
// cut into rows.
struct SideLine {
    Pixel64 a;
    Pixel64 b;
    std::int64_t rows;

    void cornersOf(std::vector<QPoint>& corners, InkedRuns::Run run) const
    {
        corners.resize(size_t(run.end - run.first) + 1);
        PointSteps steps(a, b, rows, run.first);
        for (QPoint& corner : corners) {
            corner = steps.pinned();
            steps.next();
        }
    }
};

} // namespace

void drawPolygonPictures(const SealDesign& design, RenderState& state, SealMarks& marks,
                         const PixelScale& scale, const Band& band, Colour colour,
                         RenderProgress* progress)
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
    const std::int64_t w = ink.width();
    const InkedRuns inked(ink, rows, true);
    const std::unique_ptr<CellSink> painter = marks.cells(colour);
    ColumnStretch<SideLine> columnsOfSide(*painter, false);

    auto toPixel = [&](double xMm, double yMm) {
        return Pixel64{std::int64_t(scale.px(xMm)) + scale.cx, std::int64_t(scale.px(yMm)) + scale.cy};
    };

    for (int i = 1; i <= n; ++i) {
        const OutlineSegment& in = (*inner)[size_t(i)];
        const OutlineSegment& out = (*outer)[size_t(i)];
        const double sideLength = length(out);
        const std::int64_t columns = scale.px(1.5 * sideLength);
        if (columns <= 0)
            continue;
        const std::int64_t repeats = std::clamp<std::int64_t>(
            isFlagSet(band.settings.perSide)
                ? band.count
                : (perimeter > 0 ? roundHalfEven(sideLength / perimeter * band.count) : 0),
            0, kMaxRepeats);
        PointSteps innerEdge(toPixel(in.x1, in.y1), toPixel(in.x2, in.y2), columns);
        PointSteps outerEdge(toPixel(out.x1, out.y1), toPixel(out.x2, out.y2), columns);
        TruncatedSteps pictureColumn(w * repeats - 1, columns);

        for (std::int64_t j = 0; j < columns; ++j) {
            const std::int64_t x = pictureColumn.value() % w;
            pictureColumn.next();
            const Pixel64 ia = innerEdge.value(), oa = outerEdge.value();
            innerEdge.next();
            outerEdge.next();
            const Pixel64 ib = innerEdge.value(), ob = outerEdge.value();
            cells.steps(rows);
            // Row 0 lies on the inner edge and shows the picture's bottom
            // row, so pictures stand upright seen from the centre.
            columnsOfSide.add({ia, oa, rows}, {ib, ob, rows}, inked.of(x));
        }
        columnsOfSide.flush();
    }
}

} // namespace kalmor::band
