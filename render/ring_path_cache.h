#pragma once

#include "render/ring_path.h"

#include <memory>

namespace kalmor {

// Ring paths sampled once and kept for the renders that follow. Sampling
// walks tens of thousands of steps (an ellipse) or one step per 0.01 mm
// (straight sides), while a redraw after most edits lays its rings on the
// very paths of the redraw before. A path depends on nothing but the values
// it is sampled from, which make its whole key (compared bit for bit), so
// an edit that moves a ring gets a fresh sampling, never a stale one.

// sampleEllipse of the same three values.
std::shared_ptr<const RingPath> cachedEllipsePath(double radiusXMm, double radiusYMm, double inset);

// sampleOutline of the same sides 1..segmentCount (clamped as it clamps).
std::shared_ptr<const RingPath> cachedOutlinePath(const SegmentTable& outline, int segmentCount);

// The samples sampleSide appends to an empty list for the same side and
// direction, with the length it returns.
std::shared_ptr<const RingPath> cachedSidePath(const OutlineSegment& side, bool backwards);

// Drops every kept path, of ellipses and of sides alike (tests, benchmarks
// of a first render, and whoever needs the memory back).
void forgetCachedEllipsePaths();

} // namespace kalmor
