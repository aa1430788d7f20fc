// Ellipse sampling takes its cosines and sines from a table filled once and
// its arc steps from an inline hypot; both must leave every sample where
// calling the library at each parameter step puts it, since the samples
// decide where each character of a ring stands.

#include "ring_path_support.h"

#include "model/outline_geometry.h"
#include "render/ring_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kalmor {
namespace {

// The ellipse sampled with std::cos, std::sin and std::hypot called at
// every parameter step.
RingPath sampledByDirectCalls(double radiusXMm, double radiusYMm, double inset)
{
    constexpr double pi = std::numbers::pi;
    const double rx = radiusXMm - inset;
    const double ry = radiusYMm - inset;
    const double step = pi * radiusXMm * radiusYMm / 20000.0;
    RingPath path;
    RingSample cur {0.0, 0.0, ry};
    RingSample pending = cur;
    double acc = 0.0;
    double t = 0.0;
    do {
        const RingSample prev = cur;
        cur = {0.0, std::cos(t + pi / 2) * rx, std::sin(t + pi / 2) * ry};
        acc += std::hypot(cur.x - prev.x, cur.y - prev.y);
        if (acc >= step && path.samples.size() < kMaxRingSamples) {
            path.length += acc;
            acc = 0.0;
            path.samples.push_back(pending);
            pending = prev;
        }
        t += 0.0001;
    } while (t < 2 * pi);
    path.length += acc;
    const std::size_t count = path.samples.size();
    for (std::size_t i = 0; count >= 2 && i < count; ++i) {
        const RingSample& before = path.samples[(i + count - 1) % count];
        const RingSample& after = path.samples[(i + 1) % count];
        path.samples[i].angle = geta(before.x, before.y, after.x, after.y);
    }
    return path;
}

TEST(SampleEllipse, PutsEverySampleWhereDirectCallsPutIt)
{
    struct Case {
        double radiusX, radiusY, inset;
    } cases[] = {
        {19.0, 19.0, 0.0},      // the start-up circle, its outermost ring
        {19.0, 19.0, 1.5},
        {19.0, 19.0, 3.3000000000000003},
        {22.0, 15.0, 1.5},      // ellipses either way round
        {15.0, 22.0, 0.7},
        {40.0, 12.0, 3.0},
        {5.0, 5.0, 0.0},        // small: samples close together
        {0.5, 0.5, 0.1},        // a sample at nearly every parameter step
        {19.0, 19.0, -1.0},     // outside the outline
        {19.0, 19.0, 19.0},     // a ring shrunk to its centre
        {19.0, 19.0, 20.0},     // and past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.radiusX << " x " << c.radiusY << " less " << c.inset);
        kalmor::testing::expectSamePath(sampleEllipse(c.radiusX, c.radiusY, c.inset),
                                        sampledByDirectCalls(c.radiusX, c.radiusY, c.inset));
    }
}

} // namespace
} // namespace kalmor
