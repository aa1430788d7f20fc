#include "render/band_drawing.h"

#include "model/outline_geometry.h"
#include "model/rounding.h"
#include "model/seal_design.h"
#include "render/band_drawing_p.h"
#include "render/render_progress.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kalmor {

namespace {

// At about one point per millimetre a segment longer than this is absurd
// (only a typed size of kilometres makes one); it gets this many points.
constexpr std::int64_t kMaxSamplesPerSegment = 100000;

bool isRound(ShapeKind kind)
{
    return kind == ShapeKind::Circle || kind == ShapeKind::Ellipse;
}

bool isSegmentKind(ShapeKind kind)
{
    return kind == ShapeKind::Polyline || kind == ShapeKind::RegularPolygon
        || kind == ShapeKind::Rectangle;
}

} // namespace

double outlineDepth(const SealDesign& design)
{
    const ShapeKind kind = design.shapeKind;
    double depth = kind == ShapeKind::Polyline ? kNoInsetLimit
                                               : std::min(design.radiusXMm, design.radiusYMm);
    if (!isSegmentKind(kind))
        return depth;

    const int n = clampedSegmentCount(design.segmentCount);
    auto mitred = std::make_unique<SegmentTable>();
    getline(design.segments, *mitred, n, 0.0, false);
    for (int i = 1; i <= n; ++i) {
        const OutlineSegment& s = (*mitred)[size_t(i)];
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        // A side shorter than 0.5 mm rounds to no steps; its start point stands for it.
        const std::int64_t steps
            = std::clamp<std::int64_t>(roundHalfEven(std::hypot(dx, dy)), 0, kMaxSamplesPerSegment);
        for (std::int64_t j = 0; j <= steps; ++j) {
            const double f = steps == 0 ? 0.0 : double(j) / double(steps);
            const double r = std::hypot(s.x1 + dx * f, s.y1 + dy * f);
            if (r < depth)
                depth = r;
        }
    }
    return depth;
}

void lineit(const SealDesign& design, RenderState& state, SealMarks& marks, const Band& band,
            RenderProgress* progress)
{
    // Lengths from a damaged file can be anything; a band with a non-finite
    // one has no shape to draw.
    if (!std::isfinite(band.gap) || !std::isfinite(band.inset) || !std::isfinite(band.width1)
        || !std::isfinite(band.width2))
        return;
    if (band.inset != 0 && band.inset + band.gap + band.width1 + band.width2 > state.maxInset)
        return;
    const Colour colour = inkOr(band.colour, design.inkColor);
    if (band.pictures && band.width1 == 0)
        return;
    if (!band.pictures && band.width1 == 0 && band.width2 == 0 && band.gap == 0)
        return;

    band::PixelScale scale;
    scale.cx = marks.size().width() / 2;
    scale.cy = marks.size().height() / 2;
    scale.s = 2 * std::min(scale.cx, scale.cy);
    scale.formSizeMm = std::max(design.formSizeMm, 1);

    if (band.inset == 0)
        state.maxInset = outlineDepth(design);

    const bool round = isRound(design.shapeKind);
    if (band.pictures && round)
        band::drawEllipsePictures(design, state, marks, scale, band, colour, progress);
    else if (band.pictures)
        band::drawPolygonPictures(design, state, marks, scale, band, colour, progress);
    else if (round)
        band::drawEllipseLines(design, marks, scale, band, colour);
    else
        band::drawPolygonLines(design, marks, scale, band, colour);

    if (!band.noAdvance)
        state.currentInset += band.pictures ? band.width1 : band.width1 + band.width2 + band.gap;
}

} // namespace kalmor
