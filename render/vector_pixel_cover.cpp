#include "render/vector_pixel_cover.h"

#include <algorithm>

namespace kalmor {

namespace {

// Twice the offsets from a pixel's position to the corners of the diamond
// inscribed in it, below, right, above and left of its centre, in the order
// the shape's outline meets them turning left. The raster passes along an
// edge the pixels whose centres lie within half a pixel across its minor
// axis: the points within half a pixel of the edge in the sum of the two
// axes' distances, which is what sweeping the diamond covers.
constexpr QPoint kCorner[4] = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};

// Which corner of the diamond lies furthest out for an edge going in
// direction d: the quarter turn, starting half a quarter before +x, that d
// points into.
int sectorOf(QPoint d)
{
    const int x = d.x(), y = d.y();
    if (x > 0 && y >= -x && y < x)
        return 0;
    if (y > 0 && x <= y && x > -y)
        return 1;
    if (x < 0 && y <= -x && y > x)
        return 2;
    return 3;
}

std::int64_t cross(QPoint a, QPoint b)
{
    return std::int64_t(a.x()) * b.y() - std::int64_t(a.y()) * b.x();
}

// Twice the signed area; positive for loops turning the way outlines do.
double doubledArea(const QPolygon& loop)
{
    double sum = 0;
    for (int i = 0, n = int(loop.size()); i < n; ++i)
        sum += double(cross(loop[i], loop[(i + 1) % n]));
    return sum;
}

QPolygon withoutRepeats(const QPolygon& loop)
{
    QPolygon kept;
    for (QPoint p : loop)
        if (kept.isEmpty() || kept.back() != p)
            kept << p;
    while (kept.size() > 1 && kept.back() == kept.front())
        kept.pop_back();
    return kept;
}

// The loop swept by the diamond (in doubled units): each edge moved out to
// the diamond's corner furthest out for its direction, and at each corner
// of the loop the diamond's corners between the two, forward where the
// loop turns outward and back where it turns inward (there the moved edges
// cross and the sweep overlaps itself, which the winding rule fills once).
// A turn back on itself, as at the ends of a loop that is a line, goes
// round the outside.
QPolygonF swept(const QPolygon& loop)
{
    QPolygon out;
    const auto put = [&](QPoint p) {
        if (out.isEmpty() || out.back() != p)
            out << p;
    };
    const int n = int(loop.size());
    if (n == 1) {
        for (QPoint c : kCorner)
            put(2 * loop[0] + c);
    }
    for (int i = 0; n > 1 && i < n; ++i) {
        const QPoint p = loop[i], q = loop[(i + 1) % n], r = loop[(i + 2) % n];
        const QPoint in = q - p, on = r - q;
        const int from = sectorOf(in), to = sectorOf(on);
        put(2 * p + kCorner[from]);
        put(2 * q + kCorner[from]);
        const std::int64_t turn = cross(in, on);
        const bool back = turn == 0 && QPoint::dotProduct(in, on) < 0;
        const int step = turn > 0 || back ? 1 : 3;
        for (int j = from; j != to;) {
            j = (j + step) & 3;
            put(2 * q + kCorner[j]);
        }
    }
    if (out.size() > 1 && out.back() == out.front())
        out.pop_back();
    QPolygonF halved;
    halved.reserve(out.size());
    for (QPoint p : out)
        halved << QPointF(p.x() / 2.0, p.y() / 2.0);
    return halved;
}

} // namespace

QPainterPath pixelCover(std::vector<QPolygon> loops)
{
    double total = 0;
    for (QPolygon& loop : loops) {
        loop = withoutRepeats(loop);
        total += doubledArea(loop);
    }
    QPainterPath cover;
    cover.setFillRule(Qt::WindingFill);
    for (QPolygon& loop : loops) {
        if (loop.isEmpty())
            continue;
        if (total < 0)
            std::reverse(loop.begin(), loop.end());
        cover.addPolygon(swept(loop));
        cover.closeSubpath();
    }
    return cover;
}

} // namespace kalmor
