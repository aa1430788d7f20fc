#pragma once

#include "render/ring_path.h"

#include <memory>

namespace kalmor {

// sampleEllipse of the same three values, sampled once and kept for the
// renders that follow. Sampling an ellipse walks tens of thousands of
// parameter steps, while a redraw after most edits lays its rings on the
// very insets of the redraw before. The result depends on nothing but the
// three values, which make the whole key (compared bit for bit), so an
// edited design that moves a ring gets a fresh sampling, never a stale one.
std::shared_ptr<const RingPath> cachedEllipsePath(double radiusXMm, double radiusYMm, double inset);

// Drops every kept path (tests, and whoever needs the memory back).
void forgetCachedEllipsePaths();

} // namespace kalmor
