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

RotatedGlyphCache::RotatedGlyphCache(std::size_t budgetBytes) : m_budget(budgetBytes) {}

RotatedGlyphCache::Key RotatedGlyphCache::keyOf(const GlyphRaster& raster)
{
    const QTransform& t = raster.transform;
    const double values[10] = {raster.baseline, t.m11(), t.m12(), t.m13(), t.m21(),
                               t.m22(),         t.m23(), t.m31(), t.m32(), t.m33()};
    Key key {raster.font, raster.text, {}, raster.box.width(), raster.box.height()};
    for (int i = 0; i < 10; ++i)
        key.bits[std::size_t(i)] = std::bit_cast<std::uint64_t>(values[i]);
    return key;
}

std::size_t RotatedGlyphCache::bytesOf(const Key& key, const GlyphCoverage& coverage)
{
    // The key is held twice, in the table and in the order of keeping.
    return 2 * (sizeof(Key) + std::size_t(key.text.size()) * sizeof(QChar)) + sizeof(Entry)
           + sizeof(GlyphCoverage) + coverage.runs.capacity() * sizeof(GlyphCoverage::Run);
}

std::shared_ptr<const GlyphCoverage> RotatedGlyphCache::coverage(const GlyphRaster& raster)
{
    const Key key = keyOf(raster);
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
    m_entries.insert(key, Entry {std::move(coverage), bytes});
    m_order.push_back(key);
    m_held += bytes;
}

void RotatedGlyphCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_order.clear();
    m_held = 0;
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
