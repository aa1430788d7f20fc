#pragma once

#include "render/ring_path.h"

#include <gtest/gtest.h>

namespace kalmor::testing {

// Bit for bit: a kept or table-driven path must be the very path that
// sampling step by step gives.
inline void expectSamePath(const RingPath& actual, const RingPath& expected)
{
    EXPECT_EQ(actual.length, expected.length);
    ASSERT_EQ(actual.samples.size(), expected.samples.size());
    for (std::size_t i = 0; i < actual.samples.size(); ++i) {
        const RingSample& a = actual.samples[i];
        const RingSample& b = expected.samples[i];
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.angle == b.angle) << "sample " << i;
    }
}

} // namespace kalmor::testing
