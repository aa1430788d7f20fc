#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

namespace kalmor {

// One straight piece of an outline, millimetres around the seal centre
// (x right, y down), from (x1, y1) to (x2, y2). Design files hold these
// records as they lie in memory, so the layout is fixed: four
// little-endian doubles, 32 bytes.
struct OutlineSegment {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    bool operator==(const OutlineSegment&) const = default;
};

static_assert(std::endian::native == std::endian::little, "design records are stored little-endian");
static_assert(sizeof(OutlineSegment) == 32);
static_assert(offsetof(OutlineSegment, x1) == 0);
static_assert(offsetof(OutlineSegment, y1) == 8);
static_assert(offsetof(OutlineSegment, x2) == 16);
static_assert(offsetof(OutlineSegment, y2) == 24);
static_assert(std::is_trivially_copyable_v<OutlineSegment> && std::is_standard_layout_v<OutlineSegment>);

// Elements 0..1000. An outline of N segments uses 1..N; element 0 and
// element N + 1 are written by offsetting (which treats the outline as
// closed), and design files store N + 5 elements from element 0 on.
using SegmentTable = std::array<OutlineSegment, 1001>;

// The most segments an outline can have so that N + 5 elements still fit.
inline constexpr int kMaxOutlineSegments = 996;

// The segment count every geometry routine works with: a count read from a
// damaged file or grown by endless clicking never indexes past the table.
constexpr int clampedSegmentCount(int segmentCount)
{
    return std::clamp(segmentCount, 0, kMaxOutlineSegments);
}

} // namespace kalmor
