#include "render/glyph_metrics_cache.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <future>
#include <thread>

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

// Measurements live as long as the cache keeps them, so their addresses
// tell which measurement a thread is served.
TEST(GlyphMetricsCache, EveryThreadIsServedTheMeasurementsOfTheCacheItAsks)
{
    const QString face = QStringLiteral("Arial");
    GlyphMetricsCache first;
    GlyphMetricsCache second;
    const MeasuredGlyph* byFirst = &first.measured(face, 204, 0xC6, {});
    const MeasuredGlyph* bySecond = &second.measured(face, 204, 0xC6, {});
    EXPECT_NE(byFirst, bySecond);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(&first.measured(face, 204, 0xC6, {}), byFirst);
        EXPECT_EQ(&second.measured(face, 204, 0xC6, {}), bySecond);
    }
    const MeasuredGlyph* elsewhere[2] = {};
    std::thread([&] {
        elsewhere[0] = &first.measured(face, 204, 0xC6, {});
        elsewhere[1] = &second.measured(face, 204, 0xC6, {});
    }).join();
    EXPECT_EQ(elsewhere[0], byFirst);
    EXPECT_EQ(elsewhere[1], bySecond);
}

// A thread that measured before another thread cleared the cache is served
// what is measured after the clear. Its own earlier measurement stays alive
// until it asks again, so the two cannot share an address.
TEST(GlyphMetricsCache, AClearOnOneThreadReachesWhatAnotherThreadKept)
{
    const QString face = QStringLiteral("Times New Roman");
    GlyphMetricsCache cache;
    const MeasuredGlyph* before = nullptr;
    const MeasuredGlyph* again = nullptr;
    std::promise<void> measured;
    std::promise<void> cleared;
    std::thread other([&, go = cleared.get_future()] {
        before = &cache.measured(face, 204, 0xDE, {});
        measured.set_value();
        go.wait();
        again = &cache.measured(face, 204, 0xDE, {});
    });
    measured.get_future().wait();
    cache.clear();
    const MeasuredGlyph* after = &cache.measured(face, 204, 0xDE, {});
    cleared.set_value();
    other.join();
    EXPECT_NE(after, before);
    EXPECT_EQ(again, after);
}

// What measured() gave holds while the same thread asks for drawn metrics
// and slant ratios, whatever other threads clear and measure meanwhile.
TEST(GlyphMetricsCache, AMeasurementHoldsUntilItsThreadMeasuresAgain)
{
    const QString face = QStringLiteral("Arial");
    GlyphMetricsCache cache;
    const MeasuredGlyph& glyph = cache.measured(face, 204, 0xC8, {});
    const MeasuredGlyph copy = glyph;
    std::thread([&] {
        cache.clear();
        cache.measured(face, 204, 0xC8, {});
        cache.clear();
    }).join();
    QFont font = copy.glyph.font;
    font.setPixelSize(30);
    cache.drawn(font, copy.glyph.text);
    cache.slantRatio(face, 204);
    EXPECT_EQ(glyph.glyph.text, copy.glyph.text);
    EXPECT_EQ(glyph.glyph.font, copy.glyph.font);
    EXPECT_EQ(glyph.advance, copy.advance);
    EXPECT_EQ(glyph.cell, copy.cell);
}

} // namespace
} // namespace kalmor
