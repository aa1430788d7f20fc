/*
 * Fills a design's segment table with a closed outline, a rectangle from its half-sizes or a
 * regular polygon from its corner angles, and sets segmentCount to match.
 */
#include "model/outline_builders.h"

#include "model/seal_design.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kalmor {

void buildRectangle(SealDesign& design, double a, double b)
{
    SegmentTable& s = design.segments;
    s[1] = {-a, -b, a, -b};
    s[2] = {a, -b, a, b};
    s[3] = {a, b, -a, b};
    s[4] = {-a, b, -a, -b};
    design.segmentCount = 4;
}

void buildRegularPolygon(SealDesign& design, int cornerCount, double r, int shift)
{
    // Clamping keeps the written indices k + 1 within 1..996.
    const int n = std::clamp(cornerCount, 3, kMaxOutlineSegments);
    auto corner = [&](int k, double& x, double& y) {
        // With 4 corners and shift 0, corner 0 has theta -pi/2 and lands at (0, -r), above the
        // centre since y points down.
        const double turn = (k + static_cast<double>(shift)) / n;
        const double theta = 2 * std::numbers::pi * turn - std::numbers::pi / 2;
        x = r * std::cos(theta);
        y = r * std::sin(theta);
    };
    for (int k = 0; k < n; ++k) {
        OutlineSegment& seg = design.segments[k + 1];
        corner(k, seg.x1, seg.y1);
        corner(k + 1, seg.x2, seg.y2);
    }
    design.segmentCount = n;
}

} // namespace kalmor
