#include "render/side_split.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kalmor {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Stands in for a length of zero (or a broken one) wherever a length divides.
constexpr double kTinyLength = 0.000001;

double divisorLength(double len)
{
    return len > 0.0 ? len : kTinyLength;
}

// Groupings the tie-break search may visit before it settles for the
// optimal grouping the tables already give. Only outlines whose many
// groupings are all within rounding of the best come near it.
constexpr std::int64_t kTieSearchBudget = 2'000'000;

// The grouping search as tables over (group g, cut c): c words are used by
// groups 1..g. Sums run group by group from the first, as the deviation of
// a whole grouping is summed, and rounding is monotone, so the least sum
// reaching (g, c) extended by group g + 1 is the least sum reaching
// (g + 1, c'): the tables give exactly the least deviation of all groupings.
class Grouping {
public:
    Grouping(const std::vector<double>& words, const std::vector<double>& sides)
        : m_words(words),
          m_groups(int(std::min(words.size(), sides.size()))),
          m_wordCount(int(words.size()))
    {
        double wordTotal = 0.0;
        for (double w : words)
            wordTotal += w;
        double sideTotal = 0.0;
        for (int g = 0; g < m_groups; ++g)
            sideTotal += sides[std::size_t(g)];
        m_share = wordTotal / divisorLength(sideTotal);
        for (int g = 0; g < m_groups; ++g)
            m_sides.push_back(divisorLength(sides[std::size_t(g)]));
    }

    std::vector<int> best()
    {
        if (m_groups == 0)
            return {};
        fillLeastPrefixes();
        fillLeastSuffixes();
        const double least = prefix(m_groups, m_wordCount);
        m_cuts.assign(std::size_t(m_groups), 0);
        // Allow for the suffix table summing in another order than the search.
        m_slack = least * 1e-9 + std::numeric_limits<double>::min();
        if (firstReaching(1, 0, 0.0, least))
            return m_cuts;
        return traceBack(least);
    }

private:
    // Highest cut group g may end at: every later group keeps a word.
    int lastCut(int g) const { return m_wordCount - (m_groups - g); }
    double term(int g, double groupLength) const
    {
        return std::abs(m_share - groupLength / m_sides[std::size_t(g - 1)]);
    }
    double& prefix(int g, int c) { return m_prefix[std::size_t(g) * std::size_t(m_wordCount + 1) + std::size_t(c)]; }
    double& suffix(int g, int c) { return m_suffix[std::size_t(g) * std::size_t(m_wordCount + 1) + std::size_t(c)]; }

    void fillLeastPrefixes()
    {
        m_prefix.assign(std::size_t(m_groups + 1) * std::size_t(m_wordCount + 1), kInfinity);
        prefix(0, 0) = 0.0;
        for (int g = 1; g <= m_groups; ++g)
            for (int p = g - 1; p < lastCut(g); ++p) {
                const double before = prefix(g - 1, p);
                if (before == kInfinity)
                    continue;
                double length = 0.0;
                for (int c = p + 1; c <= lastCut(g); ++c) {
                    length += m_words[std::size_t(c - 1)];
                    const double sum = before + term(g, length);
                    if (sum < prefix(g, c))
                        prefix(g, c) = sum;
                }
            }
    }

    // Least sum of the terms of groups g + 1..G once cut g is at c.
    void fillLeastSuffixes()
    {
        m_suffix.assign(std::size_t(m_groups + 1) * std::size_t(m_wordCount + 1), kInfinity);
        suffix(m_groups, m_wordCount) = 0.0;
        for (int g = m_groups - 1; g >= 0; --g)
            for (int c = g; c <= lastCut(g); ++c) {
                double length = 0.0;
                for (int next = c + 1; next <= lastCut(g + 1); ++next) {
                    length += m_words[std::size_t(next - 1)];
                    const double rest = suffix(g + 1, next);
                    if (rest != kInfinity)
                        suffix(g, c) = std::min(suffix(g, c), term(g + 1, length) + rest);
                }
            }
    }

    // Depth-first in ascending cut order, as the exhaustive search goes, but
    // only along groupings that can still sum to the least deviation: the
    // first one found is the one the exhaustive search keeps.
    bool firstReaching(int g, int p, double sum, double least)
    {
        double length = 0.0;
        for (int c = p + 1; c <= lastCut(g); ++c) {
            length += m_words[std::size_t(c - 1)];
            const double reached = sum + term(g, length);
            if (reached + suffix(g, c) > least + m_slack)
                continue;
            if (++m_visited > kTieSearchBudget)
                return false;
            m_cuts[std::size_t(g - 1)] = c;
            if (g == m_groups ? reached <= least : firstReaching(g + 1, c, reached, least))
                return true;
            if (m_visited > kTieSearchBudget)
                return false;
        }
        return false;
    }

    // An optimal grouping read back from the prefix table.
    std::vector<int> traceBack(double least)
    {
        std::vector<int> cuts(std::size_t(m_groups), 0);
        int c = m_wordCount;
        double target = least;
        for (int g = m_groups; g >= 1; --g) {
            cuts[std::size_t(g - 1)] = c;
            for (int p = g - 1; p < c; ++p) {
                double length = 0.0;
                for (int q = p; q < c; ++q)
                    length += m_words[std::size_t(q)];
                if (prefix(g - 1, p) + term(g, length) == target) {
                    target = prefix(g - 1, p);
                    c = p;
                    break;
                }
            }
        }
        return cuts;
    }

    const std::vector<double>& m_words;
    std::vector<double> m_sides;
    int m_groups;
    int m_wordCount;
    double m_share = 0.0;
    double m_slack = 0.0;
    std::vector<double> m_prefix;
    std::vector<double> m_suffix;
    std::vector<int> m_cuts;
    std::int64_t m_visited = 0;
};

} // namespace

int upperSideCount(const std::vector<double>& sideLengths, double upper, double lower,
                   bool upperHasCells, bool lowerHasCells)
{
    const int n = int(sideLengths.size());
    double total = 0.0;
    for (double len : sideLengths)
        total += len;
    int k = n;
    double best = kInfinity;
    bool found = false;
    double leading = 0.0;
    for (int j = 1; j <= n - 1; ++j) {
        leading += sideLengths[std::size_t(j - 1)];
        double s = leading;
        if (s == 0.0)
            s = kTinyLength;
        if (total - s == 0.0)
            s -= kTinyLength;
        const double dev = std::abs(upper / s - lower / (total - s));
        if (!found || dev < best) {
            k = j;
            best = dev;
            found = true;
        }
    }
    if (k == n && upperHasCells && lowerHasCells)
        k = n - 1;
    if (!lowerHasCells && upperHasCells)
        k = n;
    if (!upperHasCells)
        k = 0;
    return k;
}

std::vector<SplitWord> splitWords(const std::vector<bool>& isSpace, const std::vector<double>& advances)
{
    const int m = int(isSpace.size());
    std::vector<SplitWord> words;
    int start = 0;
    for (int i = 0; i < m; ++i) {
        const bool last = i == m - 1;
        if (!last && !(isSpace[std::size_t(i)] && !isSpace[std::size_t(i + 1)]))
            continue;
        int end = m - 1;
        if (!last) {
            int lastLetter = -1;
            for (int q = start; q <= i; ++q)
                if (!isSpace[std::size_t(q)])
                    lastLetter = q;
            end = lastLetter < 0 ? start - 1 : lastLetter + (i - lastLetter) / 2;
        }
        SplitWord word {start, end, 0.0};
        for (int q = start; q <= end; ++q)
            word.length += advances[std::size_t(q)];
        words.push_back(word);
        start = end + 2;
    }
    return words;
}

std::vector<int> groupWords(const std::vector<double>& wordLengths, const std::vector<double>& sideLengths)
{
    return Grouping(wordLengths, sideLengths).best();
}

} // namespace kalmor
