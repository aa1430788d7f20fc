#include "render/glyph_metrics_cache.h"

#include <QFontMetricsF>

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

} // namespace

GlyphMetricsCache& GlyphMetricsCache::shared()
{
    // Never destroyed: the fonts it holds must not outlive the font
    // database, which goes with the application object before statics do.
    static GlyphMetricsCache* const cache = new GlyphMetricsCache;
    return *cache;
}

GlyphMetricsCache::Held& GlyphMetricsCache::heldByThisThread()
{
    return m_held[std::this_thread::get_id()];
}

const MeasuredGlyph& GlyphMetricsCache::measured(const QString& face, std::uint8_t charset,
                                                 std::uint8_t character, GlyphStyle style)
{
    const GlyphKey key {face, charset, character, styleBits(style)};
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_measured.constFind(key);
        if (found != m_measured.constEnd())
            return *(heldByThisThread().measured = *found);
    }
    auto glyph = std::make_shared<const MeasuredGlyph>(
        measureGlyph(matchGlyph(face, charset, character, style), kLayoutMeasuringPixelSize));
    const std::lock_guard lock(m_mutex);
    makeRoom(m_measured);
    m_measured.insert(key, glyph);
    return *(heldByThisThread().measured = std::move(glyph));
}

double GlyphMetricsCache::slantRatio(const QString& face, std::uint8_t charset)
{
    const FaceKey key {face, charset};
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_slantRatios.constFind(key);
        if (found != m_slantRatios.constEnd())
            return *found;
    }
    const double ratio = probeSlantRatio(face, charset);
    const std::lock_guard lock(m_mutex);
    makeRoom(m_slantRatios);
    m_slantRatios.insert(key, ratio);
    return ratio;
}

const DrawnMetrics& GlyphMetricsCache::drawn(const QFont& font, const QString& text)
{
    const DrawnKey key {font, text};
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_drawn.constFind(key);
        if (found != m_drawn.constEnd())
            return *(heldByThisThread().drawn = *found);
    }
    const QFontMetricsF metrics(font);
    DrawnMetrics measured;
    measured.ascent = metrics.ascent();
    measured.cell = metrics.ascent() + metrics.descent();
    measured.advance = metrics.horizontalAdvance(text);
    measured.inkBox = metrics.boundingRect(text);
    auto drawn = std::make_shared<const DrawnMetrics>(measured);
    const std::lock_guard lock(m_mutex);
    makeRoom(m_drawn);
    m_drawn.insert(key, drawn);
    return *(heldByThisThread().drawn = std::move(drawn));
}

void GlyphMetricsCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_measured.clear();
    m_slantRatios.clear();
    m_drawn.clear();
}

} // namespace kalmor
