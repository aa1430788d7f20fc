#pragma once

// The trail of a rotation (see rotateImage): every ink pixel placed at each
// whole degree up to the angle with a falling chance, one draw of the
// generator per ink pixel and degree.

#include "workshop/turned_pixels.h"

#include <functional>
#include <random>

namespace kalmor::turning {

// Places the trail of `degrees` (non-zero, within ±360) for the source
// columns onto the target, the final angle included. columnDone hears the
// index of every source column finished.
template <typename Px>
void placeTrail(const TurnedImage<Px>& image, int degrees, std::mt19937& random,
                const std::function<void(int column)>& columnDone);

} // namespace kalmor::turning
