// Bands of two lines with a gap: the frame of lines, the outline line, line
// underlines and the background of an inverted ring.

#include "model/outline_geometry.h"
#include "model/seal_design.h"
#include "render/band_drawing_p.h"

#include <memory>

namespace kalmor::band {

namespace {

// The quadrilateral of side i between the outer edge a and the inner edge b.
void side(SealMarks& marks, const PixelScale& scale, const OutlineSegment& a, const OutlineSegment& b,
          Colour colour)
{
    marks.quadrilateral(polyCorners(scale.cx, scale.cy, b.x1, b.y1, b.x2, b.y2, a.x2, a.y2, a.x1,
                                    a.y1, scale.formSizeMm),
                        colour);
}

} // namespace

// Concentric ellipses, each band whitened inside, so the area within a line
// band is pure white and inner layers draw on a clean ground. The ellipses
// go to the target as one stack, so the discs under the band's lines are
// not filled again and again.
void drawEllipseLines(const SealDesign& design, SealMarks& marks, const PixelScale& scale,
                      const Band& band, Colour colour)
{
    const bool circle = design.shapeKind == ShapeKind::Circle;
    double rx = (circle ? design.radiusMm : design.radiusXMm) - band.inset;
    double ry = (circle ? design.radiusMm : design.radiusYMm) - band.inset;

    StackedEllipse stack[4];
    int count = 0;
    // A filled ellipse of pixel semi-axes (rx, ry) around the centre. A band
    // that runs past the centre of a small outline leaves nothing to fill.
    // Far semi-axes are pinned, which keeps the box centred and its corners in int.
    auto centred = [&](double rxMm, double ryMm, Colour c) {
        int prx = scale.px(rxMm), pry = scale.px(ryMm);
        if (prx > 0 && pry > 0) {
            prx = pinnedPixel(prx);
            pry = pinnedPixel(pry);
            stack[count++] = {scale.cx - prx, scale.cy - pry, scale.cx + prx, scale.cy + pry, c};
        }
    };
    if (band.width1 > 0)
        centred(rx, ry, colour);
    rx -= band.width1;
    ry -= band.width1;
    centred(rx, ry, kWhite);
    rx -= band.gap;
    ry -= band.gap;
    if (band.width2 > 0)
        centred(rx, ry, colour);
    rx -= band.width2;
    ry -= band.width2;
    centred(rx, ry, kWhite);
    marks.ellipses(stack, count);
}

// One quadrilateral per side and line. Corners are mitred only for a
// uniform band; otherwise each side stands on its own and corners stay
// open or overlap. Nothing inside the band is whitened.
void drawPolygonLines(const SealDesign& design, SealMarks& marks, const PixelScale& scale,
                      const Band& band, Colour colour)
{
    const int n = clampedSegmentCount(design.segmentCount);
    const bool noMitre = !isFlagSet(band.settings.uniform);
    auto edge = std::make_unique<SegmentTable>();
    auto offset = std::make_unique<SegmentTable>();

    getline(design.segments, *edge, n, band.inset, false);
    getline(*edge, *offset, n, band.width1, noMitre);
    if (band.width1 > 0)
        for (int i = 1; i <= n; ++i)
            side(marks, scale, (*edge)[size_t(i)], (*offset)[size_t(i)], colour);
    getline(*offset, *edge, n, band.gap, noMitre);
    getline(*edge, *offset, n, band.width2, noMitre);
    if (band.width2 > 0)
        for (int i = 1; i <= n; ++i)
            side(marks, scale, (*edge)[size_t(i)], (*offset)[size_t(i)], colour);
}

} // namespace kalmor::band
