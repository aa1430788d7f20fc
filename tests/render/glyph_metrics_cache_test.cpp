#include "render/glyph_metrics_cache.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

struct Lookup {
    const char* face;
    std::uint8_t charset;
    std::uint8_t character;
    GlyphStyle style;
};

// Each lookup differs from one before it in one of the values the key is
// made of, so a key that leaves one out serves the wrong glyph.
constexpr Lookup kLookups[] = {
    {"Arial", 204, 0xC6, {}},                          // Ж
    {"Arial", 0, 0xC6, {}},                            // Æ: the same byte in 1252
    {"Times New Roman", 204, 0xC6, {}},
    {"Arial", 204, 0xDE, {}},                          // Ю
    {"Arial", 204, 0xC6, {true, false, false, false}},
    {"Arial", 204, 0xC6, {false, true, false, false}},
    {"Arial", 204, 0xC6, {false, false, true, false}},
    {"Arial", 204, 0xC6, {false, false, false, true}},
    {"Wingdings", 2, 0xC6, {}},
    {"Arial", 2, 0xC6, {}},                            // a text face read through the symbol table
};

TEST(GlyphMetricsCache, EveryLookupIsWhatMeasuringAfreshGives)
{
    GlyphMetricsCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        for (const Lookup& l : kLookups) {
            SCOPED_TRACE(::testing::Message() << l.face << " " << int(l.charset) << " " << int(l.character)
                                              << " pass " << pass);
            const QString face = QString::fromLatin1(l.face);
            const MatchedGlyph matched = matchGlyph(face, l.charset, l.character, l.style);
            const MeasuredGlyph fresh = measureGlyph(matched, kLayoutMeasuringPixelSize);
            const MeasuredGlyph& kept = cache.measured(face, l.charset, l.character, l.style);
            EXPECT_EQ(kept.glyph.text, fresh.glyph.text);
            EXPECT_EQ(kept.glyph.font, fresh.glyph.font);
            EXPECT_EQ(kept.advance, fresh.advance);
            EXPECT_EQ(kept.cell, fresh.cell);
            EXPECT_EQ(kept.sizePerCell, fresh.sizePerCell);
            EXPECT_EQ(cache.slantRatio(face, l.charset), probeSlantRatio(face, l.charset));

            for (int pixelSize : {9, 10, 40}) {
                QFont font = matched.font;
                font.setPixelSize(pixelSize);
                const QFontMetricsF metrics(font);
                const DrawnMetrics& drawn = cache.drawn(font, matched.text);
                EXPECT_EQ(drawn.ascent, metrics.ascent()) << pixelSize << " px";
                EXPECT_EQ(drawn.cell, metrics.ascent() + metrics.descent()) << pixelSize << " px";
                EXPECT_EQ(drawn.advance, metrics.horizontalAdvance(matched.text)) << pixelSize << " px";
                EXPECT_EQ(drawn.inkBox, metrics.boundingRect(matched.text)) << pixelSize << " px";
            }
        }
    }
}

} // namespace
} // namespace kalmor
