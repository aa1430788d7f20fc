#pragma once

#include <QPoint>
#include <QPolygon>

#include <cstdint>
#include <vector>

namespace kalmor {

// The union of polygons on whole-pixel corners that meet along the edges
// they share corner for corner, as the cells of a band of pictures do. The
// polygons all turn one way, so an edge between two of them is added once
// each way and cancels; the edges left bound the union. Exact, and linear
// in the edges added.
class EdgeUnion {
public:
    void addEdge(QPoint from, QPoint to);

    // The boundary of the union as closed loops (the first corner not
    // repeated, no corner in the middle of a straight run): outlines turn
    // as the polygons did, holes the other way. Where loops meet in a
    // corner each keeps to its own side of it.
    std::vector<QPolygon> loops() const;

private:
    // An edge by its two ends in a fixed order; count says how many more
    // times it was added from `low` to `high` than back.
    struct Slot {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        int count = 0;
        bool used = false;
    };

    Slot& slotOf(std::uint64_t low, std::uint64_t high);
    void grow();

    std::vector<Slot> m_slots = std::vector<Slot>(std::size_t(1) << 16);
    std::size_t m_used = 0;
};

} // namespace kalmor
