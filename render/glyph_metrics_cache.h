#pragma once

#include "render/glyph_painter.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace kalmor {

// What drawing needs of a matched glyph's font at one pixel size.
struct DrawnMetrics {
    double ascent = 0;
    double cell = 0;     // ascent + descent
    double advance = 0;  // of the glyph's text
    QRectF inkBox;       // bounding rectangle of the text, baseline at y = 0
};

// Glyph measurements kept from one render to the next. Measuring goes
// through font matching and text shaping, which costs a preview redraw more
// than laying out its rings. Every entry is keyed on all that its value
// depends on: the face name, charset, character and style flags (and for
// drawing, the matched font with its pixel size and the text), so a design
// whose faces, sizes or characters change is measured afresh, just as if
// nothing were kept. Fonts installed while the program runs are not seen by
// what was kept before; clear() forgets it all.
//
// Renders on several threads share it. A render asks a few hundred times,
// nearly always for what it met before, so each thread keeps its own tables
// of what it was given and reads them without a lock or a write to memory
// another thread reads; only what a thread meets for the first time goes
// to the common tables, under a lock, and is measured outside it.
class GlyphMetricsCache {
public:
    // The one cache the renderers share.
    static GlyphMetricsCache& shared();

    GlyphMetricsCache();
    GlyphMetricsCache(const GlyphMetricsCache&) = delete;
    GlyphMetricsCache& operator=(const GlyphMetricsCache&) = delete;

    // measureGlyph of the matched glyph at the layout measuring size. The
    // reference holds until the same thread's next call of measured().
    const MeasuredGlyph& measured(const QString& face, std::uint8_t charset, std::uint8_t character,
                                  GlyphStyle style);

    // probeSlantRatio of the face.
    double slantRatio(const QString& face, std::uint8_t charset);

    // The metrics of font (its pixel size set) for text. The reference holds
    // until the same thread's next call of drawn().
    const DrawnMetrics& drawn(const QFont& font, const QString& text);

    // Forgets everything, for every thread: each drops its copy of a table
    // at its next call for that table.
    void clear();

private:
    // Keys are looked up with their strings borrowed (QString::fromRawData),
    // so that asking writes no reference count of a string other threads
    // share; owned() is what a table keeps.
    struct GlyphKey {
        QString face;
        std::uint8_t charset;
        std::uint8_t character;
        std::uint8_t style;
        bool operator==(const GlyphKey&) const = default;
        GlyphKey owned() const { return {QString(face.constData(), face.size()), charset, character, style}; }
        friend size_t qHash(const GlyphKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.face, k.charset, k.character, k.style);
        }
    };
    struct FaceKey {
        QString face;
        std::uint8_t charset;
        bool operator==(const FaceKey&) const = default;
        FaceKey owned() const { return {QString(face.constData(), face.size()), charset}; }
        friend size_t qHash(const FaceKey& k, size_t seed = 0) { return qHashMulti(seed, k.face, k.charset); }
    };
    struct DrawnKey {
        QFont font;
        QString text;
        bool operator==(const DrawnKey&) const = default;
        DrawnKey owned() const { return {font, QString(text.constData(), text.size())}; }
        friend size_t qHash(const DrawnKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text); }
    };

    // A table of the common ones, or one thread's copy of it. A thread's
    // copy is touched by that thread alone; its values are the common
    // table's, shared.
    template <typename Key, typename Value>
    struct Table {
        QHash<Key, Value> entries;
        std::uint64_t generation = 0;  // of the cache when a thread's copy was begun
    };
    struct Tables {
        Table<GlyphKey, std::shared_ptr<const MeasuredGlyph>> measured;
        Table<FaceKey, double> slantRatios;
        Table<DrawnKey, std::shared_ptr<const DrawnMetrics>> drawn;
    };

    Tables& thisThreadsTables();

    // The value of key in this thread's table, else the common table's,
    // else make()'s, kept in both under key.owned(). The reference holds
    // until the next call for the same table on this thread.
    template <typename Key, typename Value, typename Make>
    const Value& find(Table<Key, Value> Tables::*table, const Key& key, Make make);

    const std::uint64_t m_id;                    // never reused, so a thread's last cache is told apart
    std::atomic<std::uint64_t> m_generation {0};  // counts clear()s
    std::mutex m_mutex;                          // m_common and m_threads
    Tables m_common;
    // A thread's tables outlive it, for a later thread given the same id.
    std::unordered_map<std::thread::id, std::unique_ptr<Tables>> m_threads;
};

} // namespace kalmor
