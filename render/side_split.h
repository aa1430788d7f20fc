#pragma once

#include <vector>

namespace kalmor {

// Laying ring lines side by side on a polygonal outline: which sides each
// line takes, how a line breaks into words, and which words go on which side.

// How many leading sides the upper line takes, of the sides with these
// lengths: the split that best balances text per millimetre between the
// upper line (total advance upper) and the lower line (lower); the first
// of equally good splits wins. A line without cells gives all sides to the
// other (an upper line without cells takes none); with both lines on a
// single side the upper line gets none.
int upperSideCount(const std::vector<double>& sideLengths, double upper, double lower,
                   bool upperHasCells, bool lowerHasCells);

// One word of a line, cells first..last (0-based; last = first - 1 for an
// empty word), length the sum of their advances.
struct SplitWord {
    int first = 0;
    int last = -1;
    double length = 0.0;
};

// Breaks a line into words. A word ends before the run of spaces that
// precedes a non-space; the first half of that run (rounded down) stays
// with the word, the next space is where the line may break and belongs to
// no word, the rest lead the next word. The last word ends at the last cell.
std::vector<SplitWord> splitWords(const std::vector<bool>& isSpace, const std::vector<double>& advances);

// Groups consecutive words over sides given in laying order: min(words,
// sides) groups of at least one word each, group g on side g. The grouping
// minimises the sum over groups of |total word length / total length of the
// used sides - group's word length / its side's length|, summed group by
// group from the first; of equal sums, the first grouping in ascending order
// of its cuts wins. Returns the cuts: group g holds words cuts[g-1] up to
// cuts[g] - 1 (cuts[-1] taken as 0), the last cut being the word count.
// Empty when there are no words or no sides.
std::vector<int> groupWords(const std::vector<double>& wordLengths, const std::vector<double>& sideLengths);

} // namespace kalmor
