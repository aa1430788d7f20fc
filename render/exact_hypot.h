#pragma once

#include <cmath>
#include <utility>

namespace kalmor {

// std::hypot(x, y) to the last bit, inline. Ring sampling sums tens of
// thousands of these per ring, and where the sum crosses a sample step
// decides where characters stand, so the value must be the library's own;
// only the call and its checks are saved. For magnitudes well inside the
// double range, with neither side negligible beside the other, the C
// library takes the root of the sum of squares and corrects it once by the
// error of that sum; this does the same operations in the same order.
// Every other input (zero, tiny, huge, not finite) goes to std::hypot.
// tests/render/exact_hypot_test.cpp holds the two together.
inline double exactHypot(double x, double y)
{
    double ax = std::abs(x);
    double ay = std::abs(y);
    if (ax < ay)
        std::swap(ax, ay);
    if (!(ax <= 0x1p+500 && ay >= 0x1p-400 && ay > ax * 0x1p-50))
        return std::hypot(x, y);

    const double h = std::sqrt(ax * ax + ay * ay);
    double t1, t2;
    if (h <= 2.0 * ay) {
        const double delta = h - ay;
        t1 = ax * (2.0 * delta - ax);
        t2 = (delta - 2.0 * (ax - ay)) * delta;
    } else {
        const double delta = h - ax;
        t1 = 2.0 * delta * (ax - 2.0 * ay);
        t2 = (4.0 * delta - ay) * ay + delta * delta;
    }
    return h - (t1 + t2) / (2.0 * h);
}

} // namespace kalmor
