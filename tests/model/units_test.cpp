#include "model/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kalmor {
namespace {

struct MmtopCase {
    int extentPx;
    double mm;
    int formSizeMm;
    int expected;
};

TEST(Units, MmtopRoundsHalvesToEvenInExtendedPrecision)
{
    const MmtopCase cases[] = {
        {150, 19.0, 40, 71},    // 71.25
        {150, 1.0, 60, 2},      // 2.5 goes down to the even neighbour
        {150, 3.0, 60, 8},      // 7.5 goes up to the even neighbour
        {150, -1.0, 60, -2},    // -2.5
        {150, -3.0, 60, -8},    // -7.5
        {150, -19.0, 40, -71},
        {1000, 0.02, 40, 1},    // a hair above 0.5 in extended precision, exactly 0.5 in double
        {1000, 0.0, 40, 0},
        {0, 25.0, 40, 0},
        {150, 1.0, 0, 150},     // a form size below 1 counts as 1
        {150, 1.0, -40, 150},
    };
    for (const MmtopCase& c : cases)
        EXPECT_EQ(mmtop(c.extentPx, c.mm, c.formSizeMm), c.expected)
            << c.extentPx << " px, " << c.mm << " mm, form " << c.formSizeMm;
}

TEST(Units, MmtopPinsAbsurdLengthsToTheIntRange)
{
    EXPECT_EQ(mmtop(1000, 1e300, 40), std::numeric_limits<int>::max());
    EXPECT_EQ(mmtop(1000, -1e300, 40), std::numeric_limits<int>::min());
    EXPECT_EQ(mmtop(1000, std::numeric_limits<double>::infinity(), 40), std::numeric_limits<int>::max());
    EXPECT_EQ(mmtop(1000, std::nan(""), 40), 0);
}

TEST(Units, PtommUsesTheEditorScale)
{
    EXPECT_DOUBLE_EQ(ptomm(75, 40), 20.0);
    EXPECT_DOUBLE_EQ(ptomm(-75, 40), -20.0);
    EXPECT_DOUBLE_EQ(ptomm(50, 40), 2000.0 / 150.0);
    EXPECT_DOUBLE_EQ(ptomm(0, 200), 0.0);
    // px * formSizeMm beyond 32 bits does not wrap.
    EXPECT_DOUBLE_EQ(ptomm(std::numeric_limits<int>::max(), 200),
                     2147483647.0 * 200.0 / 150.0);
}

TEST(Units, EditorRoundTripOfAWholePixel)
{
    // The shape editor converts pointer pixels to mm and back to draw them.
    for (int form : {1, 40, 60, 200})
        for (int px = -75; px <= 75; ++px)
            ASSERT_EQ(mmtop(kEditorExtentPx, ptomm(px, form), form), px) << px << " px, form " << form;
}

} // namespace
} // namespace kalmor
