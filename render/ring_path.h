#pragma once

#include "model/outline_segment.h"

#include <cstddef>
#include <vector>

namespace kalmor {

// One position a ring character can stand on: millimetres from the seal
// centre (y down) and the rotation, counter-clockwise, at which an upper-line
// character stands there with its top toward the outline.
struct RingSample {
    double angle = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// A path holds at most this many samples (about 1000 mm of straight sides);
// sampling stops there, so a huge outline cannot exhaust memory or time.
inline constexpr std::size_t kMaxRingSamples = 100001;

// Sample positions along the path one line of a ring is laid on.
struct RingPath {
    std::vector<RingSample> samples;
    double length = 0.0;  // mm of path the samples cover

    // N, the index of the last sample; -1 for an empty path.
    int lastIndex() const { return int(samples.size()) - 1; }
};

// Appends samples of the straight side every 0.01 mm, from 0.01 mm after its
// start (backwards: before its end) on, at least one sample, up to the limit
// of the whole list. A side of no length (or not finite) gets none. Returns
// the length of side the new samples cover.
double sampleSide(std::vector<RingSample>& samples, const OutlineSegment& side, bool backwards);

// Sides 1..segmentCount of the outline in order, each sampled forward.
RingPath sampleOutline(const SegmentTable& outline, int segmentCount);

// The ellipse with semi-axes radiusX - inset and radiusY - inset, from its
// bottom point clockwise on the screen, one sample per
// pi * radiusX * radiusY / 20000 mm of arc. Angles follow the chord through
// the neighbouring samples, the path being closed.
RingPath sampleEllipse(double radiusXMm, double radiusYMm, double inset);

} // namespace kalmor
