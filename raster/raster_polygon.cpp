#include "raster/raster_pixels.h"

#include <algorithm>
#include <vector>

namespace kalmor {

using namespace raster;

namespace {

struct Edge {
    long long x0, y0, x1, y1;  // y0 < y1
};

// Where an edge crosses a row: whole + fraction / denominator, 0 <= fraction < denominator.
// Kept exact so that pixel centres lying on an edge are found reliably.
struct Crossing {
    long long whole, fraction, denominator;

    bool operator<(const Crossing& o) const
    {
        if (whole != o.whole)
            return whole < o.whole;
        return Int128(fraction) * o.denominator < Int128(o.fraction) * denominator;
    }
    long long ceiling() const { return whole + (fraction > 0 ? 1 : 0); }
};

Crossing crossingAt(const Edge& e, long long y)
{
    const long long den = e.y1 - e.y0;
    const Int128 num = Int128(y - e.y0) * (e.x1 - e.x0);
    Int128 q = num / den, r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    return {e.x0 + (long long)(q), (long long)(r), den};
}

} // namespace

void Canvas::polygon(const QPoint* points, int count)
{
    if (count < 2 || m_target.isNull())
        return;

    // Interior: each row samples the pixel centres; an edge counts on a row when
    // y0 <= y < y1, so a vertex between two edges is crossed once. Horizontal
    // edges and the bottom row are covered by the outline drawn afterwards.
    std::vector<Edge> edges;
    edges.reserve(size_t(count));
    long long top = points[0].y(), bottom = points[0].y();
    for (int i = 0; i < count; ++i) {
        const QPoint p = points[i], q = points[(i + 1) % count];
        top = std::min<long long>(top, p.y());
        bottom = std::max<long long>(bottom, p.y());
        if (p.y() < q.y())
            edges.push_back({p.x(), p.y(), q.x(), q.y()});
        else if (q.y() < p.y())
            edges.push_back({q.x(), q.y(), p.x(), p.y()});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    const long long firstRow = std::max<long long>(top, 0);
    const long long lastRow = std::min<long long>(bottom, m_target.height() - 1);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    while (next < edges.size() && edges[next].y1 <= firstRow)
        ++next;  // ends above the bitmap
    for (long long y = firstRow; y <= lastRow; ++y) {
        for (; next < edges.size() && edges[next].y0 <= y; ++next) {
            if (edges[next].y1 > y)
                active.push_back(&edges[next]);
        }
        std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
        crossings.clear();
        for (const Edge* e : active)
            crossings.push_back(crossingAt(*e, y));
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            fillSpan(m_target, int(y), crossings[i].ceiling(), crossings[i + 1].whole, brush);
    }

    for (int i = 0; i < count; ++i)
        drawLine(m_target, points[i], points[(i + 1) % count], pen, false);
}

} // namespace kalmor
