#include "render/glyph_metrics_cache.h"

#include <QFontMetricsF>

#include <optional>

namespace kalmor {

namespace {

// A design meets a few faces, a few hundred characters and, per target
// size, a few dozen drawn sizes; one that cycles through many more only
// starts its table afresh.
constexpr qsizetype kMaxEntries = 4096;

std::uint8_t styleBits(GlyphStyle s)
{
    return std::uint8_t(s.bold | s.italic << 1 | s.underlined << 2 | s.struckOut << 3);
}

template <typename Table>
void makeRoom(Table& table)
{
    if (table.size() >= kMaxEntries)
        table.clear();
}

// A string to look up with, borrowing the characters of s.
QString borrowed(const QString& s)
{
    return QString::fromRawData(s.constData(), s.size());
}

std::uint64_t newCacheId()
{
    static std::atomic<std::uint64_t> next {1};
    return next++;
}

} // namespace

GlyphMetricsCache& GlyphMetricsCache::shared()
{
    // Never destroyed: the fonts it holds must not outlive the font
    // database, which goes with the application object before statics do.
    static GlyphMetricsCache* const cache = new GlyphMetricsCache;
    return *cache;
}

GlyphMetricsCache::GlyphMetricsCache() : m_id(newCacheId()) {}

GlyphMetricsCache::Tables& GlyphMetricsCache::thisThreadsTables()
{
    // A thread asks one cache, the shared one, but in tests; the tables of
    // the cache it asked last are found without a lock.
    thread_local struct {
        std::uint64_t cache = 0;
        Tables* tables = nullptr;
    } last;
    if (last.cache != m_id) {
        const std::lock_guard lock(m_mutex);
        std::unique_ptr<Tables>& mine = m_threads[std::this_thread::get_id()];
        if (!mine)
            mine = std::make_unique<Tables>();
        last = {m_id, mine.get()};
    }
    return *last.tables;
}

template <typename Key, typename Value, typename Make>
const Value& GlyphMetricsCache::find(Table<Key, Value> Tables::*table, const Key& key, Make make)
{
    Table<Key, Value>& mine = thisThreadsTables().*table;
    const std::uint64_t generation = m_generation.load(std::memory_order_acquire);
    if (mine.generation != generation) {
        mine.entries.clear();
        mine.generation = generation;
    }
    const auto found = mine.entries.constFind(key);
    if (found != mine.entries.constEnd())
        return *found;

    std::optional<Value> value;
    {
        const std::lock_guard lock(m_mutex);
        const QHash<Key, Value>& common = (m_common.*table).entries;
        const auto kept = common.constFind(key);
        if (kept != common.constEnd())
            value = *kept;
    }
    if (!value) {
        value = make();  // outside the lock, so threads measuring other glyphs do not wait
        const std::lock_guard lock(m_mutex);
        QHash<Key, Value>& common = (m_common.*table).entries;
        makeRoom(common);
        common.insert(key.owned(), *value);
    }
    makeRoom(mine.entries);
    return *mine.entries.insert(key.owned(), std::move(*value));
}

const MeasuredGlyph& GlyphMetricsCache::measured(const QString& face, std::uint8_t charset,
                                                 std::uint8_t character, GlyphStyle style)
{
    return *find(&Tables::measured, GlyphKey {borrowed(face), charset, character, styleBits(style)}, [&] {
        return std::make_shared<const MeasuredGlyph>(
            measureGlyph(matchGlyph(face, charset, character, style), kLayoutMeasuringPixelSize));
    });
}

double GlyphMetricsCache::slantRatio(const QString& face, std::uint8_t charset)
{
    return find(&Tables::slantRatios, FaceKey {borrowed(face), charset},
                [&] { return probeSlantRatio(face, charset); });
}

const DrawnMetrics& GlyphMetricsCache::drawn(const QFont& font, const QString& text)
{
    return *find(&Tables::drawn, DrawnKey {font, borrowed(text)}, [&] {
        const QFontMetricsF metrics(font);
        DrawnMetrics measured;
        measured.ascent = metrics.ascent();
        measured.cell = metrics.ascent() + metrics.descent();
        measured.advance = metrics.horizontalAdvance(text);
        measured.inkBox = metrics.boundingRect(text);
        return std::make_shared<const DrawnMetrics>(measured);
    });
}

void GlyphMetricsCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_common = {};
    m_generation.fetch_add(1, std::memory_order_release);
}

} // namespace kalmor
