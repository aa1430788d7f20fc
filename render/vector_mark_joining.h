#pragma once

#include "render/vector_footprint.h"
#include "render/vector_marks.h"

#include <vector>

namespace kalmor {

// The marks with those of one colour that touch or overlap joined into one
// path, wherever that changes nothing seen. Readers anti-alias each path on
// its own, so two paths meeting along an edge leave a light hairline where
// the raster shows solid ink; one path filled by the winding rule does not.
// A mark joins an earlier one of its colour only when no mark of another
// colour laid between them reaches it, so what lay over what still does.
// Marks whose footprints (one a mark) meet count as touching: joining
// marks a few pixels apart is harmless. Joined marks fill by the winding
// rule; the others are kept as they were.
std::vector<VectorMark> joinTouchingMarks(const std::vector<VectorMark>& marks,
                                          const std::vector<Footprint>& footprints);

} // namespace kalmor
