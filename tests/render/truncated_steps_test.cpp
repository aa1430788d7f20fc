#include "render/truncated_steps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kalmor::band {
namespace {

// The steps must give the integers of the division they replace: truncation
// toward zero for negative d too, exact multiples, d smaller and larger than
// h, and lengths of pixels far from the image.
TEST(TruncatedSteps, GiveTheIntegersOfTheDivision)
{
    struct Case {
        std::int64_t d;
        std::int64_t h;
        std::int64_t start;
    };
    const Case cases[] = {
        {0, 1, 0},       {1, 1, 0},         {-1, 1, 5},       {1, 3, 0},           {-1, 3, 0},
        {2, 3, 7},       {-2, 3, 7},        {7, 7, 0},        {-7, 7, 3},          {14, 7, 0},
        {38, 38, 0},     {-38, 37, 0},      {37, 38, 11},     {-37, 38, 11},       {149, 38, 0},
        {-149, 38, 2},   {1025, 3000, 0},   {-1025, 3000, 0}, {4199, 1049, 17},    {-4199, 1049, 17},
        {99, 50 * 4 - 1, 0},                {-(std::int64_t(1) << 29) - 3, 977, 0},
        {(std::int64_t(1) << 29) + 3, 977, 123456},
    };
    for (const Case& c : cases) {
        const std::int64_t count = 3 * c.h + 5;
        TruncatedSteps up(c.d, c.h, c.start);
        for (std::int64_t m = c.start; m < c.start + count; ++m, up.next())
            ASSERT_EQ(up.value(), m * c.d / c.h) << c.d << " * " << m << " / " << c.h;
    }
}

} // namespace
} // namespace kalmor::band
