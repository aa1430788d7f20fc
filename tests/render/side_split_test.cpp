#include "render/side_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kalmor {
namespace {

// The exhaustive search the grouping must agree with: every grouping of the
// words into min(W, S) groups in ascending order of its cuts, deviation summed
// group by group, the first of equal deviations kept.
std::vector<int> exhaustiveGrouping(const std::vector<double>& words, const std::vector<double>& sides)
{
    const int w = int(words.size());
    const int groups = std::min(w, int(sides.size()));
    if (groups == 0)
        return {};
    auto usable = [](double len) { return len > 0.0 ? len : 0.000001; };
    double wordTotal = 0.0, sideTotal = 0.0;
    for (double x : words)
        wordTotal += x;
    for (int g = 0; g < groups; ++g)
        sideTotal += sides[std::size_t(g)];
    const double share = wordTotal / usable(sideTotal);

    std::vector<int> cuts(static_cast<std::size_t>(groups));
    std::vector<int> best;
    double bestDev = std::numeric_limits<double>::infinity();
    auto visit = [&](auto&& self, int g, int from) -> void {
        if (g == groups) {
            if (cuts.back() != w)
                return;
            double dev = 0.0;
            int start = 0;
            for (int k = 0; k < groups; ++k) {
                double len = 0.0;
                for (int q = start; q < cuts[std::size_t(k)]; ++q)
                    len += words[std::size_t(q)];
                dev += std::abs(share - len / usable(sides[std::size_t(k)]));
                start = cuts[std::size_t(k)];
            }
            if (best.empty() || dev < bestDev) {
                bestDev = dev;
                best = cuts;
            }
            return;
        }
        for (int c = from + 1; c <= w; ++c) {
            cuts[std::size_t(g)] = c;
            self(self, g + 1, c);
        }
    };
    visit(visit, 0, 0);
    return best;
}

TEST(SideSplit, WordsKeepHalfTheSpacesBeforeTheBreak)
{
    struct Case {
        const char* line;
        std::vector<std::pair<int, int>> words;  // first, last cell
    };
    const std::vector<Case> cases {
        {"ab cd ef", {{0, 1}, {3, 4}, {6, 7}}},
        {"ab  cd", {{0, 2}, {4, 5}}},        // one space stays, the next breaks
        {"ab   cd", {{0, 2}, {4, 6}}},       // the third leads the next word
        {" ab", {{0, -1}, {1, 2}}},          // a leading space leaves an empty word
        {"ab ", {{0, 2}}},                   // trailing spaces stay with the last word
        {"abc", {{0, 2}}},
    };
    for (const Case& c : cases) {
        const std::string text = c.line;
        std::vector<bool> spaces;
        std::vector<double> advances;
        for (char ch : text) {
            spaces.push_back(ch == ' ');
            advances.push_back(ch == ' ' ? 0.5 : 1.0);
        }
        const std::vector<SplitWord> words = splitWords(spaces, advances);
        ASSERT_EQ(words.size(), c.words.size()) << c.line;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].first, c.words[i].first) << c.line << " word " << i;
            EXPECT_EQ(words[i].last, c.words[i].second) << c.line << " word " << i;
            double length = 0.0;
            for (int q = words[i].first; q <= words[i].last; ++q)
                length += advances[std::size_t(q)];
            EXPECT_DOUBLE_EQ(words[i].length, length) << c.line << " word " << i;
        }
    }
}

TEST(SideSplit, UpperSideCountBalancesTextPerMillimetre)
{
    const std::vector<double> square {10, 10, 10, 10};
    EXPECT_EQ(upperSideCount(square, 5, 5, true, true), 2);
    EXPECT_EQ(upperSideCount(square, 15, 5, true, true), 3);
    EXPECT_EQ(upperSideCount(square, 5, 15, true, true), 1);
    // Of equal deviations the first stays: with sides 10, 0, 10 the splits
    // after side 1 and after side 2 divide the length alike.
    EXPECT_EQ(upperSideCount({10, 0, 10}, 5, 5, true, true), 1);
    // One line alone takes every side.
    EXPECT_EQ(upperSideCount(square, 5, 0, true, false), 4);
    EXPECT_EQ(upperSideCount(square, 0, 5, false, true), 0);
    // A single side with both lines: the upper line gets none.
    EXPECT_EQ(upperSideCount({10}, 5, 5, true, true), 0);
    EXPECT_EQ(upperSideCount({10}, 5, 0, true, false), 1);
    // Sides of no length divide by nothing.
    EXPECT_EQ(upperSideCount({0, 0, 0}, 5, 5, true, true), 1);
}

TEST(SideSplit, GroupingKeepsTheFirstOfEqualDeviations)
{
    // Three equal words on two equal sides: one and two, or two and one,
    // deviate alike; the first in cut order is one word on the first side.
    EXPECT_EQ(groupWords({1, 1, 1}, {5, 5}), (std::vector<int> {1, 3}));
    // More sides than words: one word per side, the last sides stay empty.
    EXPECT_EQ(groupWords({1, 2, 3}, {5, 5, 5, 5}), (std::vector<int> {1, 2, 3}));
    // No sides (the upper line on a one-sided outline) or no words: nothing.
    EXPECT_TRUE(groupWords({1, 2}, {}).empty());
    EXPECT_TRUE(groupWords({}, {5}).empty());
    // A long side takes the long word.
    EXPECT_EQ(groupWords({1, 1, 4}, {2, 4}), (std::vector<int> {2, 3}));
}

// 101 equal words on 100 equal sides: one side takes two words, and all 100
// such groupings deviate alike in exact arithmetic. Which one wins depends
// on how each sum rounds, and must be the one the exhaustive search keeps.
TEST(SideSplit, RoundingDecidesTiesAsTheExhaustiveSearchDoes)
{
    const std::vector<double> words(101, 1.3);
    const std::vector<double> sides(100, 7.1);
    double share = 0.0, sideTotal = 0.0;
    for (double w : words)
        share += w;
    for (double s : sides)
        sideTotal += s;
    share /= sideTotal;
    std::vector<int> expected;
    double bestDev = std::numeric_limits<double>::infinity();
    // The double group at position p; earlier cut lists have it later.
    for (int p = 99; p >= 0; --p) {
        std::vector<int> cuts;
        double dev = 0.0;
        int c = 0;
        for (int g = 0; g < 100; ++g) {
            const int n = g == p ? 2 : 1;
            double len = 0.0;
            for (int q = 0; q < n; ++q)
                len += words[std::size_t(c + q)];
            c += n;
            cuts.push_back(c);
            dev += std::abs(share - len / sides[std::size_t(g)]);
        }
        if (dev < bestDev) {
            bestDev = dev;
            expected = cuts;
        }
    }
    EXPECT_EQ(groupWords(words, sides), expected);

    // {1, 4, 5, 7} and {2, 4, 5, 7} deviate alike (35/6, and the same double
    // when summed group by group): the first stays. Reading an optimum back
    // from the last group would pick the second.
    EXPECT_EQ(groupWords({0.4, 0.2, 0.3, 0.4, 0.6, 0.7, 0.1}, {0.6, 0.6, 0.1, 0.4}),
              (std::vector<int> {1, 4, 5, 7}));
}

TEST(SideSplit, GroupingMatchesExhaustiveSearchOnRandomLines)
{
    std::mt19937 rng(20240605);
    std::uniform_int_distribution<int> countOf(1, 9);
    std::uniform_real_distribution<double> length(0.2, 12.0);
    // Small whole lengths make exact ties common; real ones make them rare.
    std::uniform_int_distribution<int> wholeLength(0, 3);
    // Tenths do not add up alike in every order, so sums that tie in exact
    // arithmetic come out an ulp apart, and which is less depends on order.
    std::uniform_int_distribution<int> tenths(1, 7);
    for (int round = 0; round < 6000; ++round) {
        const int family = round % 3;
        std::vector<double> words(std::size_t(countOf(rng)));
        std::vector<double> sides(std::size_t(countOf(rng)));
        for (double& w : words)
            w = family == 0 ? wholeLength(rng) : family == 1 ? tenths(rng) / 10.0 : length(rng);
        for (double& s : sides)
            s = family == 0 ? 1 + wholeLength(rng) : family == 1 ? tenths(rng) / 10.0 : length(rng);
        ASSERT_EQ(groupWords(words, sides), exhaustiveGrouping(words, sides))
            << "round " << round << ": words " << ::testing::PrintToString(words) << ", sides "
            << ::testing::PrintToString(sides);
    }
}

} // namespace
} // namespace kalmor
