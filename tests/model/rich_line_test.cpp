// A line keeps its formats as runs: what reads back must be what went in,
// character by character, however the runs fall.

#include "model/rich_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

// Builds a format with only face, size and bold set, so formats made with the same arguments
// compare equal.
CharFormat face(const char* name, int sizePt = 12, bool bold = false)
{
    CharFormat f;
    f.faceName = QString::fromLatin1(name);
    f.sizePt = sizePt;
    f.bold = bold;
    return f;
}

TEST(RichLine, GivesBackEveryCharacterWithItsFormat)
{
    // Neighbouring equal formats join into runs, while a size, face or bold change starts a new
    // one. The last character lies above U+FFFF.
    const std::vector<RichChar> chars = {
        {U'a', face("Arial")},      {U'b', face("Arial")},      {U'c', face("Arial", 14)},
        {U'd', face("Arial")},      {U'е', face("Times", 12, true)}, {U'\t', face("Times", 12, true)},
        {0x1F600, face("Symbol")},
    };
    RichLine line;
    for (const RichChar& ch : chars)
        line.push_back(ch);

    ASSERT_EQ(line.size(), chars.size());
    std::size_t i = 0;
    // Iteration, indexing and formatAt each reach the run another way, so all three are checked at
    // every position.
    for (const RichChar& ch : line) {  // walking the runs
        EXPECT_EQ(ch, chars[i]) << "at " << i;
        EXPECT_EQ(line[i], chars[i]) << "indexed at " << i;  // searching the runs
        EXPECT_EQ(line.formatAt(i), chars[i].format) << "at " << i;
        ++i;
    }
    EXPECT_EQ(i, chars.size());
    EXPECT_EQ(line.front(), chars.front());
    EXPECT_EQ(line.back(), chars.back());
}

TEST(RichLine, EqualCharactersMakeEqualLinesHoweverTheyWereBuilt)
{
    const CharFormat arial = face("Arial");
    RichLine oneByOne;
    for (int i = 0; i < 5; ++i)
        oneByOne.push_back({U'x', arial});
    // A count constructor and an initializer list must build a line equal to five single pushes.
    EXPECT_EQ(oneByOne, RichLine(5, RichChar {U'x', arial}));
    EXPECT_EQ(oneByOne, (RichLine {{U'x', arial}, {U'x', arial}, {U'x', arial}, {U'x', arial}, {U'x', arial}}));

    RichLine bolder = oneByOne;
    // Both lines have the same length, and their last characters differ only in bold, so the lines
    // must differ.
    bolder.push_back({U'x', face("Arial", 12, true)});
    oneByOne.push_back({U'x', arial});
    EXPECT_NE(bolder, oneByOne);
    // A count of zero must give an empty line.
    EXPECT_EQ(RichLine(), RichLine(0, RichChar {U'x', arial}));
}

} // namespace
} // namespace kalmor
