#include "model/builtin_pictures.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Ink columns of one row: first and last, or -1 when the row is blank.
std::pair<int, int> inkSpan(const Bitmap& b, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < b.width(); ++x) {
        if (b.pixel(x, y) == 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

TEST(BuiltinPictures, TriangleWithApexOnTopAndBaseAlongTheBottom)
{
    const Bitmap t = triangleUnderlinePicture();
    ASSERT_EQ(t.width(), 50);
    ASSERT_EQ(t.height(), 20);
    EXPECT_EQ(t.depth(), PixelDepth::Mono1);
    EXPECT_EQ(inkSpan(t, 0), std::make_pair(24, 25));
    EXPECT_EQ(inkSpan(t, 19), std::make_pair(0, 49));
    int previousWidth = 0;
    for (int y = 0; y < t.height(); ++y) {
        const auto [first, last] = inkSpan(t, y);
        SCOPED_TRACE(y);
        EXPECT_EQ(first + last, 49);  // symmetric about the middle
        for (int x = first; x <= last; ++x)
            ASSERT_EQ(t.pixel(x, y), 0u) << "a gap at " << x;
        EXPECT_GT(last - first + 1, previousWidth);  // widens every row
        previousWidth = last - first + 1;
    }
}

TEST(BuiltinPictures, EmblemIsASymmetricMonochromeMark)
{
    const Bitmap e = centreEmblemPicture();
    ASSERT_EQ(e.width(), 125);
    ASSERT_EQ(e.height(), 125);
    EXPECT_EQ(e.depth(), PixelDepth::Mono1);
    EXPECT_EQ(e.pixel(62, 62), 0u);        // the star's middle
    EXPECT_EQ(e.pixel(0, 0), kWhite);      // outside the ring
    EXPECT_EQ(e.pixel(62, 4), 0u);         // the outer ring at the top
    int ink = 0;
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < 125; ++x) {
            ASSERT_EQ(e.pixel(x, y), e.pixel(124 - x, y)) << x << "," << y;
            ink += e.pixel(x, y) == 0;
        }
    EXPECT_GT(ink, 125 * 125 / 8);
    EXPECT_LT(ink, 125 * 125 / 2);
}

} // namespace
} // namespace kalmor
