#include "render/rotated_glyph_cache.h"

#include <QImage>
#include <QPainter>

#include <bit>
#include <cstring>

namespace kalmor {

namespace {

// The glyphs of a design take under half a kilobyte each at preview size
// and a few kilobytes at 2800 px, about 0.3 MB for a dense design there:
// this holds the previews and final renders of several designs at once.
constexpr std::size_t kSharedBudgetBytes = std::size_t(4) << 20;

std::uint64_t newCacheId()
{
    static std::atomic<std::uint64_t> next {1};
    return next++;
}

} // namespace

GlyphCoverage rasteriseGlyph(const GlyphRaster& raster)
{
    GlyphCoverage out;
    // The glyph is drawn as a coverage mask, so any colour, white included,
    // can land on any pixel depth exactly.
    QImage mask(raster.box, QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return out;
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setTransform(raster.transform);
        painter.setFont(raster.font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, raster.baseline), raster.text);
    }
    // Premultiplied pixels of alpha 0 are all zero, and most of a large box
    // is: the scan skips it four pixels to a test.
    const int width = mask.width();
    for (int row = 0; row < mask.height(); ++row) {
        const auto* covered = reinterpret_cast<const QRgb*>(mask.constScanLine(row));
        int col = 0;
        while (col < width) {
            for (std::uint64_t four[2]; col + 4 <= width; col += 4) {
                std::memcpy(four, covered + col, sizeof four);
                if ((four[0] | four[1]) != 0)
                    break;
            }
            while (col < width && covered[col] == 0)
                ++col;
            const int first = col;
            while (col < width && covered[col] != 0)
                ++col;
            if (first == col)
                break;
            out.runs.push_back({row, first, col});
        }
    }
    return out;
}

RotatedGlyphCache& RotatedGlyphCache::shared()
{
    // Never destroyed: the fonts in its keys must not outlive the font
    // database, which goes with the application object before statics do.
    static RotatedGlyphCache* const cache = new RotatedGlyphCache(kSharedBudgetBytes);
    return *cache;
}

RotatedGlyphCache::RotatedGlyphCache(std::size_t budgetBytes) : m_budget(budgetBytes), m_id(newCacheId()) {}

RotatedGlyphCache::Key RotatedGlyphCache::lookupKeyOf(const GlyphRaster& raster)
{
    const QTransform& t = raster.transform;
    const double values[10] = {raster.baseline, t.m11(), t.m12(), t.m13(), t.m21(),
                               t.m22(),         t.m23(), t.m31(), t.m32(), t.m33()};
    Key key {raster.font, QString::fromRawData(raster.text.constData(), raster.text.size()), {},
             raster.box.width(), raster.box.height()};
    for (int i = 0; i < 10; ++i)
        key.bits[std::size_t(i)] = std::bit_cast<std::uint64_t>(values[i]);
    return key;
}

RotatedGlyphCache::Key RotatedGlyphCache::ownedKey(const Key& key)
{
    Key owned = key;
    owned.text = QString(key.text.constData(), key.text.size());
    return owned;
}

std::size_t RotatedGlyphCache::bytesOf(const Key& key, const GlyphCoverage& coverage)
{
    // The key is held twice, in the table and in the order of keeping.
    return 2 * (sizeof(Key) + std::size_t(key.text.size()) * sizeof(QChar)) + sizeof(Entry)
           + sizeof(GlyphCoverage) + coverage.runs.capacity() * sizeof(GlyphCoverage::Run);
}

std::shared_ptr<const GlyphCoverage> RotatedGlyphCache::coverage(const GlyphRaster& raster)
{
    return common(lookupKeyOf(raster), raster);
}

std::shared_ptr<const GlyphCoverage> RotatedGlyphCache::common(const Key& key, const GlyphRaster& raster)
{
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.constFind(key);
        if (found != m_entries.constEnd())
            return found->coverage;
    }
    // Drawn outside the lock, so threads drawing other glyphs do not wait.
    auto drawn = std::make_shared<GlyphCoverage>(rasteriseGlyph(raster));
    drawn->runs.shrink_to_fit();
    const std::size_t bytes = bytesOf(key, *drawn);
    std::shared_ptr<const GlyphCoverage> result = std::move(drawn);
    if (bytes <= m_budget)
        keep(key, result, bytes);
    return result;
}

RotatedGlyphCache::ThreadTable& RotatedGlyphCache::thisThreadsTable()
{
    // A thread asks one cache, the shared one, but in tests; the table of
    // the cache it asked last is found without a lock.
    thread_local struct {
        std::uint64_t cache = 0;
        ThreadTable* table = nullptr;
    } last;
    if (last.cache != m_id) {
        const std::lock_guard lock(m_mutex);
        std::unique_ptr<ThreadTable>& mine = m_threads[std::this_thread::get_id()];
        if (!mine)
            mine = std::make_unique<ThreadTable>();
        last = {m_id, mine.get()};
    }
    return *last.table;
}

const GlyphCoverage& RotatedGlyphCache::coverageOnThisThread(const GlyphRaster& raster)
{
    ThreadTable& mine = thisThreadsTable();
    const std::uint64_t generation = m_generation.load(std::memory_order_acquire);
    if (mine.generation != generation) {
        mine.entries.clear();
        mine.held = 0;
        mine.generation = generation;
    }
    mine.unkept.reset();
    const Key key = lookupKeyOf(raster);
    const auto found = mine.entries.constFind(key);
    if (found != mine.entries.constEnd())
        return *found->coverage;

    std::shared_ptr<const GlyphCoverage> coverage = common(key, raster);
    const std::size_t bytes = bytesOf(key, *coverage);
    const std::size_t room = m_budget / 4;
    if (bytes > room) {
        mine.unkept = std::move(coverage);
        return *mine.unkept;
    }
    // Started afresh when full: a thread's glyphs of one design fit many times over.
    if (mine.held + bytes > room) {
        mine.entries.clear();
        mine.held = 0;
    }
    mine.held += bytes;
    return *mine.entries.insert(ownedKey(key), Entry {std::move(coverage), bytes})->coverage;
}

void RotatedGlyphCache::keep(const Key& key, std::shared_ptr<const GlyphCoverage> coverage,
                             std::size_t bytes)
{
    const std::lock_guard lock(m_mutex);
    // Another thread may have drawn the same glyph meanwhile; both drawings are equal.
    if (m_entries.contains(key))
        return;
    while (m_held + bytes > m_budget) {
        m_held -= m_entries.take(m_order.front()).bytes;
        m_order.pop_front();
    }
    const Key owned = ownedKey(key);
    m_entries.insert(owned, Entry {std::move(coverage), bytes});
    m_order.push_back(owned);
    m_held += bytes;
}

void RotatedGlyphCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_order.clear();
    m_held = 0;
    m_generation.fetch_add(1, std::memory_order_release);
}

std::size_t RotatedGlyphCache::entries() const
{
    const std::lock_guard lock(m_mutex);
    return std::size_t(m_entries.size());
}

std::size_t RotatedGlyphCache::bytesHeld() const
{
    const std::lock_guard lock(m_mutex);
    return m_held;
}

} // namespace kalmor
