#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QTransform>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace kalmor {

// Everything the font engine is given to draw one glyph into a coverage box:
// the text in font (its pixel size set) with its baseline origin at
// (0, baseline), mapped through transform into a box of size pixels, drawn
// without anti-aliasing.
struct GlyphRaster {
    QFont font;
    QString text;
    double baseline = 0;
    QTransform transform;
    QSize box;
};

// The covered pixels of a drawn glyph, as runs of columns per row of its box.
struct GlyphCoverage {
    struct Run {
        int row;
        int first;
        int end;  // one past the last covered column
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;  // by row, then column
    bool operator==(const GlyphCoverage&) const = default;
};

// Draws the glyph through the font engine.
GlyphCoverage rasteriseGlyph(const GlyphRaster& raster);

// Drawn glyphs kept from one render to the next: a redraw of an unchanged
// design meets the same glyphs in the same boxes, and rasterising them is most
// of a preview's text. An entry is keyed on every value the drawing takes,
// floating-point values by their bits, so a kept coverage is exactly what
// drawing afresh gives. Entries are dropped oldest first to stay within a byte
// budget. Safe to use from several threads at once.
class RotatedGlyphCache {
public:
    // The one cache the renderers share.
    static RotatedGlyphCache& shared();

    explicit RotatedGlyphCache(std::size_t budgetBytes);

    // rasteriseGlyph(raster), kept or drawn now and kept. A coverage larger
    // than the whole budget is drawn and not kept.
    std::shared_ptr<const GlyphCoverage> coverage(const GlyphRaster& raster);

    void clear();
    std::size_t entries() const;
    std::size_t bytesHeld() const;
    std::size_t budget() const { return m_budget; }

private:
    struct Key {
        QFont font;
        QString text;
        // The baseline and the nine transform entries by their bits, then the box size.
        std::array<std::uint64_t, 10> bits;
        int width;
        int height;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.font, k.text, qHashRange(k.bits.begin(), k.bits.end()),
                              k.width, k.height);
        }
    };
    struct Entry {
        std::shared_ptr<const GlyphCoverage> coverage;
        std::size_t bytes;
    };

    static Key keyOf(const GlyphRaster& raster);
    static std::size_t bytesOf(const Key& key, const GlyphCoverage& coverage);
    void keep(const Key& key, std::shared_ptr<const GlyphCoverage> coverage, std::size_t bytes);

    const std::size_t m_budget;
    mutable std::mutex m_mutex;
    QHash<Key, Entry> m_entries;
    std::deque<Key> m_order;  // oldest first
    std::size_t m_held = 0;
};

} // namespace kalmor
