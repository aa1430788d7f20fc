#pragma once

#include "render/glyph_painter.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>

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
// Renders on several threads share it: the tables are locked only to look up
// and to insert, never while measuring, and each thread holds on to the
// entries it was last given, so its references outlive another thread's
// clearing of a full table.
class GlyphMetricsCache {
public:
    // The one cache the renderers share.
    static GlyphMetricsCache& shared();

    // measureGlyph of the matched glyph at the layout measuring size. The
    // reference holds until the same thread's next call.
    const MeasuredGlyph& measured(const QString& face, std::uint8_t charset, std::uint8_t character,
                                  GlyphStyle style);

    // probeSlantRatio of the face.
    double slantRatio(const QString& face, std::uint8_t charset);

    // The metrics of font (its pixel size set) for text. The reference holds
    // until the same thread's next call.
    const DrawnMetrics& drawn(const QFont& font, const QString& text);

    void clear();

private:
    struct GlyphKey {
        QString face;
        std::uint8_t charset;
        std::uint8_t character;
        std::uint8_t style;
        bool operator==(const GlyphKey&) const = default;
        friend size_t qHash(const GlyphKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.face, k.charset, k.character, k.style);
        }
    };
    struct FaceKey {
        QString face;
        std::uint8_t charset;
        bool operator==(const FaceKey&) const = default;
        friend size_t qHash(const FaceKey& k, size_t seed = 0) { return qHashMulti(seed, k.face, k.charset); }
    };
    struct DrawnKey {
        QFont font;
        QString text;
        bool operator==(const DrawnKey&) const = default;
        friend size_t qHash(const DrawnKey& k, size_t seed = 0) { return qHashMulti(seed, k.font, k.text); }
    };

    // What each thread was last given; a thread's slot is reused by its next call.
    struct Held {
        std::shared_ptr<const MeasuredGlyph> measured;
        std::shared_ptr<const DrawnMetrics> drawn;
    };

    Held& heldByThisThread();  // with m_mutex locked

    std::mutex m_mutex;
    QHash<GlyphKey, std::shared_ptr<const MeasuredGlyph>> m_measured;
    QHash<FaceKey, double> m_slantRatios;
    QHash<DrawnKey, std::shared_ptr<const DrawnMetrics>> m_drawn;
    std::unordered_map<std::thread::id, Held> m_held;
};

} // namespace kalmor
