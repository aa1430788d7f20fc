#include "ring_path_support.h"

#include "render/ring_path_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

using kalmor::testing::expectSamePath;

struct Ellipse {
    double radiusX;
    double radiusY;
    double inset;
};

// Whatever was asked before (the same ellipse a hair further in, the axes
// swapped, more ellipses than are kept), every answer is what sampling
// afresh gives.
TEST(CachedEllipsePath, GivesWhatSamplingAfreshGives)
{
    forgetCachedEllipsePaths();
    std::vector<Ellipse> asked = {
        {19.0, 19.0, 0.0},
        {19.0, 19.0, 1.5},
        {19.0, 19.0, 1.5000000000000002},
        {22.0, 15.0, 1.5},
        {15.0, 22.0, 1.5},
        {19.0, 19.0, 0.0},
        {22.0, 15.0, 1.5},
    };
    // Rings 0.2 mm apart, past the number of paths kept, then the first ones again.
    for (int ring = 0; ring < 66; ++ring)
        asked.push_back({30.0, 30.0, 0.2 * ring});
    asked.push_back({19.0, 19.0, 1.5});
    asked.push_back({30.0, 30.0, 0.0});

    for (const Ellipse& e : asked) {
        SCOPED_TRACE(::testing::Message() << e.radiusX << " x " << e.radiusY << " less " << e.inset);
        expectSamePath(*cachedEllipsePath(e.radiusX, e.radiusY, e.inset),
                       sampleEllipse(e.radiusX, e.radiusY, e.inset));
    }
}

TEST(CachedEllipsePath, ServesOnlyTheSameThreeValuesFromWhatItKept)
{
    forgetCachedEllipsePaths();
    const auto kept = cachedEllipsePath(19.0, 19.0, 1.25);
    EXPECT_EQ(cachedEllipsePath(19.0, 19.0, 1.25), kept);
    EXPECT_NE(cachedEllipsePath(19.0, 19.0, 1.2500000000000002), kept);
    EXPECT_NE(cachedEllipsePath(19.0, 18.0, 1.25), kept);
    forgetCachedEllipsePaths();
    EXPECT_NE(cachedEllipsePath(19.0, 19.0, 1.25), kept);
}

} // namespace
} // namespace kalmor
