/*
 * Stores each added edge in an open-addressed hash table under its two packed corners in ascending
 * order, with a signed count of how often it went each way, so an edge added once each way nets
 * zero. loops() expands the counts left into directed edges, sorts them by start corner and walks
 * from edge to edge, taking the furthest left turn at each corner. Each finished loop then loses
 * its corners on straight runs.
 */
#include "render/vector_edge_union.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kalmor {

namespace {

// x fills the high half and y the low half, each as its 32-bit pattern, so keys are one-to-one and
// unpacked restores negative coordinates through the signed casts.
std::uint64_t packed(QPoint p)
{
    return (std::uint64_t(std::uint32_t(p.x())) << 32) | std::uint32_t(p.y());
}

QPoint unpacked(std::uint64_t key)
{
    return QPoint(int(std::int32_t(std::uint32_t(key >> 32))), int(std::int32_t(std::uint32_t(key))));
}

// Callers mask this with the table size minus one, so the size must stay a power of two: 2^16 at
// first, doubled by each grow.
std::size_t hashOf(std::uint64_t low, std::uint64_t high)
{
    std::uint64_t h = low * 0x9E3779B97F4A7C15ull;
    h ^= (high + 0x7F4A7C159E3779B9ull) * 0xC2B2AE3D27D4EB4Full;
    return std::size_t(h ^ (h >> 31));
}

std::int64_t cross(QPoint a, QPoint b)
{
    return std::int64_t(a.x()) * b.y() - std::int64_t(a.y()) * b.x();
}

std::int64_t dot(QPoint a, QPoint b)
{
    return std::int64_t(a.x()) * b.x() + std::int64_t(a.y()) * b.y();
}

struct Edge {
    std::uint64_t from;
    std::uint64_t to;
    // Ordering by start corner first puts the edges leaving one corner side by side once sorted,
    // which the equal_range in loops() needs.
    bool operator<(const Edge& o) const { return from != o.from ? from < o.from : to < o.to; }
};

// How far left the path turns going on from `in` to `out`, in (-pi, pi].
double leftTurn(QPoint in, QPoint out)
{
    // For example, in (1,0) and out (0,1) give cross 1 and dot 0, so pi/2. Going straight on gives
    // 0, and a full reversal gives pi.
    return std::atan2(double(cross(in, out)), double(dot(in, out)));
}

// The loop without the corners that lie on a straight run between their
// neighbours.
QPolygon withoutStraightCorners(const QPolygon& loop)
{
    const int n = int(loop.size());
    if (n < 3)
        return loop;
    QPolygon kept;
    kept.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QPoint before = loop[(i + n - 1) % n], at = loop[i], after = loop[(i + 1) % n];
        const QPoint in = at - before, out = after - at;
        // A corner stays where the path turns or doubles back (dot <= 0). For (0,0), (1,0), (2,0),
        // in and out are both (1,0), with cross 0 and dot 1, so (1,0) goes.
        if (cross(in, out) != 0 || dot(in, out) <= 0)
            kept << at;
    }
    return kept;
}

} // namespace

EdgeUnion::Slot& EdgeUnion::slotOf(std::uint64_t low, std::uint64_t high)
{
    for (;;) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hashOf(low, high) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.used && slot.low == low && slot.high == high)
                return slot;
            if (slot.used)
                continue;
            // Half full at most, so that probes stay short.
            if (2 * (m_used + 1) > m_slots.size())
                break;
            slot = {low, high, 0, true};
            ++m_used;
            return slot;
        }
        // Reached only when an insertion would pass half full: with 2^16 slots the 32768th edge
        // still goes in and the 32769th grows the table. The probe then starts again with the new
        // mask.
        grow();
    }
}

void EdgeUnion::grow()
{
    // The old table is at most half full, so after the swap the rehashed slots fill at most a
    // quarter of the new one.
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    m_used = 0;
    // Cancelled edges are dropped on the way.
    for (const Slot& slot : old) {
        if (!slot.used || slot.count == 0)
            continue;
        std::size_t i = hashOf(slot.low, slot.high) & mask;
        while (m_slots[i].used)
            i = (i + 1) & mask;
        m_slots[i] = slot;
        ++m_used;
    }
}

void EdgeUnion::addEdge(QPoint from, QPoint to)
{
    if (from == to)
        return;
    const std::uint64_t a = packed(from), b = packed(to);
    // The smaller key goes first so both directions share one slot. (0,0)->(0,1) counts up, and
    // (0,1)->(0,0) counts back down to 0.
    if (a < b)
        ++slotOf(a, b).count;
    else
        --slotOf(b, a).count;
}

std::vector<QPolygon> EdgeUnion::loops() const
{
    std::vector<Edge> edges;
    for (const Slot& slot : m_slots) {
        for (int k = 0; slot.used && k < std::abs(slot.count); ++k)
            edges.push_back(slot.count > 0 ? Edge {slot.low, slot.high} : Edge {slot.high, slot.low});
    }
    std::sort(edges.begin(), edges.end());
    const auto leaving = [&](std::uint64_t corner) {
        return std::equal_range(edges.begin(), edges.end(), Edge {corner, 0},
                                [](const Edge& a, const Edge& b) { return a.from < b.from; });
    };

    std::vector<bool> taken(edges.size(), false);
    std::vector<QPolygon> loops;
    // An edge is marked when the walk reaches it and is never walked again, so each edge lies on
    // one loop at most.
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (taken[start])
            continue;
        QPolygon loop;
        for (std::size_t e = start;;) {
            taken[e] = true;
            loop << unpacked(edges[e].from);
            const auto [first, last] = leaving(edges[e].to);
            // A corner with no edge leaving it ends the walk, and the open chain is still kept as
            // a loop.
            if (first == last)
                break;
            const QPoint corner = unpacked(edges[e].to), in = corner - unpacked(edges[e].from);
            // The edge turning furthest left keeps the loop on its own side
            // of a corner where two loops meet; each incoming edge has its
            // own such edge, so the loops close.
            auto next = first;
            for (auto it = first + 1; it < last; ++it)
                if (leftTurn(in, unpacked(it->to) - corner) > leftTurn(in, unpacked(next->to) - corner))
                    next = it;
            std::size_t n = std::size_t(next - edges.begin());
            if (taken[n] && n != start) {
                // Overlapping edges break the pairing; any free edge goes on.
                const auto free = std::find_if(first, last, [&](const Edge& o) {
                    return !taken[std::size_t(&o - edges.data())];
                });
                if (free == last)
                    break;
                n = std::size_t(free - edges.begin());
            }
            if (n == start)
                break;
            e = n;
        }
        loop = withoutStraightCorners(loop);
        if (!loop.isEmpty())
            loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace kalmor
