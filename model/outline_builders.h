#pragma once

namespace kalmor {

struct SealDesign;

// Rectangle of half-width a and half-height b as segments 1..4, starting at
// the top-left corner and running clockwise on the screen along the top
// edge first; segmentCount becomes 4.
void buildRectangle(SealDesign& design, double a, double b);

// Regular polygon of cornerCount corners on radius r as segments 1..N:
// corner k lies at angle 2pi (k + shift) / N - pi/2 and segment k + 1 runs
// from corner k to corner k + 1; segmentCount becomes N. N is clamped to
// 3..996: fewer corners make no outline, more do not fit the table.
void buildRegularPolygon(SealDesign& design, int cornerCount, double r, int shift);

// Start shifts: a typed radius puts corner 0 straight above the centre; a
// mouse placement puts it N div 2 corners counter-clockwise from there.
inline constexpr int kTypedRadiusShift = 0;
constexpr int mousePlacementShift(int cornerCount) { return -(cornerCount / 2); }

} // namespace kalmor
