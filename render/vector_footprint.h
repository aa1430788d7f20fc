#pragma once

#include <QPainterPath>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

namespace kalmor {

// Which tiles of a few pixels a mark of a size × size target reaches: its
// inside and its outline (so that a hairline counts). Two footprints meet
// when a tile of one is or touches a tile of the other, so marks whose
// footprints do not meet are clear of each other and marks whose
// footprints meet lie at most two tiles apart. That answers "may these
// touch?" for the cost of the rows the two share, where a path intersection
// costs the length of both paths.
class Footprint {
public:
    Footprint() = default;
    Footprint(const QPainterPath& path, QSize size);

    bool meets(const Footprint& other) const;
    // Takes in the tiles of other as well.
    void add(const Footprint& other);

private:
    // Rows of 64 tiles a word, the words aligned alike in every footprint
    // (word w holds tiles 64 w - 64 .. 64 w - 1), so that two footprints
    // compare word by word.
    using Word = std::uint64_t;

    Word* row(std::vector<Word>& bits, int y) { return bits.data() + offset(y); }
    const Word* row(const std::vector<Word>& bits, int y) const { return bits.data() + offset(y); }
    size_t offset(int y) const { return size_t(y - m_top) * size_t(m_words); }
    void set(int x, int y);
    void spread();
    void paint(const Footprint& part);

    int m_top = 0;
    int m_rows = 0;
    int m_firstWord = 0;
    int m_words = 0;
    std::vector<Word> m_bits;  // the tiles reached
    std::vector<Word> m_near;  // the same with every neighbour of a tile reached
};

} // namespace kalmor
