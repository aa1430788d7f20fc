// A band of pictures along a circle or an ellipse: the outline is cut into
// pieces of about one pixel of arc, each piece is a column of cells that
// step one pixel at a time inward along the outline's normals.

#include "model/outline_geometry.h"
#include "model/rounding.h"
#include "model/seal_design.h"
#include "render/band_drawing_p.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"

#include <QPointF>

#include <cmath>
#include <numbers>
#include <vector>

namespace kalmor::band {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

QPointF onEllipse(double rx, double ry, double t)
{
    return QPointF(rx * std::cos(t), ry * std::sin(t));
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

QPoint rounded(double x, double y)
{
    return QPoint(pinnedPixel(roundHalfEvenOfDouble(x)), pinnedPixel(roundHalfEvenOfDouble(y)));
}

// The point r pixels along the normal (nx, ny) from the outline point
// (fx, fy), rounded; row r of a column of cells starts there.
QPoint atDepth(double fx, double fy, double nx, double ny, std::int64_t r)
{
    if (r == 0)
        return rounded(fx, fy);
    const double depth = double(r);
    return rounded(fx + depth * nx, fy + depth * ny);
}

// A line of cell corners: from the outline point (fx, fy) along the normal
// (nx, ny) one pixel per row.
struct DepthLine {
    double fx;
    double fy;
    double nx;
    double ny;

    void cornersOf(std::vector<QPoint>& corners, InkedRuns::Run run) const
    {
        corners.resize(size_t(run.end - run.first) + 1);
        for (size_t m = 0; m < corners.size(); ++m)
            corners[m] = atDepth(fx, fy, nx, ny, run.first + std::int64_t(m));
    }
};

// Perimeter of the ellipse from chords 0.01 rad apart.
double perimeterEstimate(double rx, double ry)
{
    double sum = 0.0;
    QPointF previous = onEllipse(rx, ry, 0.0);
    for (double t = 0.0; t < kTwoPi + 0.01; t += 0.01) {
        const QPointF p = onEllipse(rx, ry, t);
        sum += distance(p, previous);
        previous = p;
    }
    return sum;
}

// Angles that split the outline into pieces of about one pixel of arc,
// stepping about 0.01 mm at a time. Entries 1..m + 1 bound the m pieces
// (entry m + 1 is the closing angle 0); entries 0 and m + 2 repeat entries
// m and 2, so every piece has a neighbour on both sides for its normals.
std::vector<double> arcTable(double rx, double ry, const PixelScale& scale, double step)
{
    std::vector<double> table {0.0, 0.0};
    double gathered = 0.0;
    QPointF previous = onEllipse(rx, ry, 0.0);
    for (double t = 0.0; t < kTwoPi + step; t += step) {
        const QPointF p = onEllipse(rx, ry, t);
        gathered += distance(p, previous);
        previous = p;
        if (double(scale.s) * gathered / double(scale.formSizeMm) >= 1.0) {
            gathered = 0.0;
            table.push_back(t);
        }
    }
    const size_t m = table.size() - 1;
    table.push_back(0.0);
    table[0] = table[m];
    table.push_back(table[2]);
    return table;
}

} // namespace

void drawEllipsePictures(const SealDesign& design, RenderState& state, SealMarks& marks,
                         const PixelScale& scale, const Band& band, Colour colour,
                         RenderProgress* progress)
{
    const double rx = design.radiusXMm - band.inset;
    const double ry = design.radiusYMm - band.inset;
    if (!(rx > 0 && ry > 0))
        return;  // the band runs past the centre
    const double perimeter = perimeterEstimate(rx, ry);
    // About 100 steps per millimetre of arc.
    if (!(perimeter > 0) || perimeter * 100.0 > double(kMaxBandWork))
        return;
    const double step = kTwoPi / perimeter / 100.0;
    const double pixelsPerMm = double(scale.s) / double(scale.formSizeMm);
    const std::int64_t rows = scale.px(band.width1);
    if (rows <= 0 || perimeter * pixelsPerMm * double(rows) > double(kMaxBandWork))
        return;

    const std::vector<double> arc = arcTable(rx, ry, scale, step);
    const std::int64_t pieceCount = std::int64_t(arc.size()) - 3;
    LayerProgress cells(state, progress, design.pictures.statusPrefix, pieceCount * rows);
    const PictureInk ink(band.source);
    if (ink.empty())
        return;
    const std::int64_t w = ink.width();
    const std::int64_t columns = w * std::clamp<std::int64_t>(band.count, 0, kMaxRepeats) - 1;
    const InkedRuns inked(ink, rows, false);
    const std::unique_ptr<CellSink> painter = marks.cells(colour);

    // The outline in pixels at every table entry.
    const double prx = scale.px(rx), pry = scale.px(ry);
    std::vector<QPointF> points(arc.size());
    for (size_t e = 0; e < arc.size(); ++e)
        points[e] = onEllipse(prx, pry, arc[e]);

    // The line of cell corners at table entry e: from the outline point
    // inward along the chord through the neighbouring entries turned a
    // quarter turn toward the centre.
    const auto lineAt = [&](size_t e) {
        const double normal = std::numbers::pi / 2 - geta(points[e - 1].x(), points[e - 1].y(),
                                                           points[e + 1].x(), points[e + 1].y());
        return DepthLine {points[e].x() + scale.cx, points[e].y() + scale.cy, std::cos(normal),
                          std::sin(normal)};
    };
    // Piece k lies between the lines at entries k + 1 and k + 2. Row 0 on
    // the outer ellipse shows the picture's top row. The cell between
    // depths r and r + 1 is fill(first(r), first(r + 1), second(r + 1),
    // second(r)), the edges of the painter's column cell with the second
    // line first.
    ColumnStretch<DepthLine> pieces(*painter, true);
    DepthLine first = lineAt(1);
    for (std::int64_t k = 0; k < pieceCount; ++k) {
        const DepthLine second = lineAt(size_t(k) + 2);
        cells.steps(rows);
        pieces.add(first, second, inked.of((k * columns / pieceCount) % w));
        first = second;
    }
    pieces.flush();
}

} // namespace kalmor::band
