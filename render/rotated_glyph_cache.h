#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QTransform>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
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
    RotatedGlyphCache(const RotatedGlyphCache&) = delete;
    RotatedGlyphCache& operator=(const RotatedGlyphCache&) = delete;

    // rasteriseGlyph(raster), kept or drawn now and kept. A coverage larger
    // than the whole budget is drawn and not kept.
    std::shared_ptr<const GlyphCoverage> coverage(const GlyphRaster& raster);

    // The same coverage for a render on this thread, which meets the same
    // glyphs over and over: what the thread was given before comes from a
    // table of its own, read without a lock or a write to memory another
    // thread reads. What a thread keeps for itself, up to a quarter of the
    // budget, comes on top of the budget. The reference holds until the
    // same thread's next call.
    const GlyphCoverage& coverageOnThisThread(const GlyphRaster& raster);

    // Forgets every coverage; each thread drops its own table at its next call.
    void clear();
    // Of the common table.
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
    // What one thread was given, touched by that thread alone.
    struct ThreadTable {
        QHash<Key, Entry> entries;
        std::size_t held = 0;
        std::uint64_t generation = 0;                // of the cache when the table was begun
        std::shared_ptr<const GlyphCoverage> unkept;  // the last one given, when too large to keep
    };

    // The key of raster; its text borrows the raster's characters, for
    // looking up without writing the reference count of a string threads share.
    static Key lookupKeyOf(const GlyphRaster& raster);
    static Key ownedKey(const Key& key);
    static std::size_t bytesOf(const Key& key, const GlyphCoverage& coverage);
    // Looks key up in the common table, drawing and keeping raster when it is not there.
    std::shared_ptr<const GlyphCoverage> common(const Key& key, const GlyphRaster& raster);
    void keep(const Key& key, std::shared_ptr<const GlyphCoverage> coverage, std::size_t bytes);
    ThreadTable& thisThreadsTable();

    const std::size_t m_budget;
    const std::uint64_t m_id;                     // never reused, so a thread's last cache is told apart
    std::atomic<std::uint64_t> m_generation {0};  // counts clear()s
    mutable std::mutex m_mutex;                   // the common table and m_threads
    QHash<Key, Entry> m_entries;
    std::deque<Key> m_order;  // oldest first
    std::size_t m_held = 0;
    // A thread's table outlives it, for a later thread given the same id.
    std::unordered_map<std::thread::id, std::unique_ptr<ThreadTable>> m_threads;
};

} // namespace kalmor
