// Drawn glyphs kept between renders must never show: a glyph blitted from the
// cache is what drawing it afresh gives, wherever it lands and whichever
// thread draws it, and the cache stays within its budget.

#include "render/glyph_metrics_cache.h"
#include "render/glyph_painter.h"
#include "render/rotated_glyph_cache.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace kalmor {
namespace {

struct Face {
    const char* name;
    GlyphStyle style;
    std::uint8_t character;
};

// Upright and slanted, thin and heavy strokes, ink below the baseline and
// past the advance. The sans italic has the upright's metrics, so only the
// font tells their drawings apart.
constexpr Face kFaces[] = {
    {"Liberation Sans", {}, 'W'},
    {"Liberation Sans", {false, true, false, false}, 'W'},
    {"Liberation Serif", {}, 'g'},
    {"Liberation Serif", {true, true, false, false}, 'g'},
    // Figures share one advance, so only the text tells them apart.
    {"Liberation Sans", {true, false, false, false}, '3'},
    {"Liberation Sans", {true, false, false, false}, '8'},
};

MeasuredGlyph glyphOf(const Face& face)
{
    return GlyphMetricsCache::shared().measured(QString::fromLatin1(face.name), 0, face.character,
                                                face.style);
}

// The cell width of the glyph at its natural proportions, h high.
std::int64_t naturalWidth(const MeasuredGlyph& glyph, std::int64_t h)
{
    return std::max<std::int64_t>(1, h * glyph.advance / std::max(1, glyph.cell));
}

bool samePixels(const Bitmap& a, const Bitmap& b)
{
    return a.depth() == b.depth() && a.image() == b.image();
}

// A digest of every pixel, so that the expected bitmaps of thousands of
// drawings need not be kept.
std::size_t digestOf(const Bitmap& b)
{
    const QImage& image = b.image();
    const int bits = image.depth() * image.width();
    std::size_t digest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        digest = qHashBits(line, std::size_t(bits / 8), digest);
        if (bits % 8)
            digest = qHash(line[bits / 8] >> (8 - bits % 8), digest);
    }
    return digest;
}

struct Look {
    PixelDepth depth;
    Colour ink;
    Colour background;
};

constexpr Look kLooks[] = {
    {PixelDepth::Rgb565, 0, kWhite},
    {PixelDepth::Rgb32, kWhite, 0x404040},
    {PixelDepth::Rgb565, 0x2060C0, 0xF0F0F0},
    {PixelDepth::Rgb32, 0x00C080, kWhite},
    {PixelDepth::Mono1, kWhite, 0},
};

// One glyph drawn at one place on a target of its own.
struct Drawing {
    const MeasuredGlyph* glyph;
    std::int64_t escapement;
    std::int64_t h;
    std::int64_t w;
    Look look;
    QSize target;
    QPoint at;
};

std::ostream& operator<<(std::ostream& out, const Drawing& d)
{
    return out << d.glyph->glyph.font.family().toStdString() << " '"
               << d.glyph->glyph.text.toStdString() << "' escapement " << d.escapement << ", "
               << d.h << "x" << d.w << " at (" << d.at.x() << ", " << d.at.y() << ") on "
               << d.target.width() << "x" << d.target.height() << " depth " << int(d.look.depth);
}

// Draws d's glyph at a place on its blank target. The target is reused
// while drawings share its size and depth, as most in a row do.
const Bitmap& draw(const Drawing& d, QPoint at)
{
    static Bitmap target;
    if (target.width() != d.target.width() || target.height() != d.target.height()
        || target.depth() != d.look.depth)
        target = Bitmap(d.target.width(), d.target.height(), d.look.depth);
    target.fill(d.look.background);
    drawRotatedGlyph(target, *d.glyph, at.x(), at.y(), d.escapement, d.h, d.w, d.look.ink);
    return target;
}

TEST(RotatedGlyphCache, KeptGlyphsDrawWhatDrawingAfreshDraws)
{
    std::vector<MeasuredGlyph> glyphs;
    for (const Face& face : kFaces)
        glyphs.push_back(glyphOf(face));
    // Both ways round the full turn and past it; drawn a tenth further, -1,
    // 899, 1799 and 3599 lie on the axes.
    const std::int64_t escapements[] = {-1, 0, 899, 1799, 2705, 3599, 3600, 5401, -901, -3701};
    const std::int64_t heights[] = {1, 2, 3, 11, 40, 120};
    std::vector<Drawing> drawings;
    for (const MeasuredGlyph& glyph : glyphs) {
        for (std::int64_t escapement : escapements) {
            for (std::int64_t h : heights) {
                // Alternately natural and stretched across the baseline.
                const std::int64_t w = escapement % 2 ? naturalWidth(glyph, h) : h * 3 / 2 + 1;
                const Look& look = kLooks[drawings.size() / 12 % std::size(kLooks)];
                const int width = int(2 * h + 37);
                const int height = int(2 * h + 23);
                const int half = int(h / 2);
                // Inside, near and across every edge and corner, and wholly outside.
                const QPoint positions[] = {
                    {width / 2, height / 2}, {1, height / 2},          {-half, height / 2 - 1},
                    {width - 1, height / 2}, {width - half, height / 2 + 1}, {width / 2, 0},
                    {width / 2 - 1, -half},  {width / 2, height - 1},  {width / 2 + 1, height - half},
                    {-half, -half},          {width + 1, height + half}, {-int(h) - 3, height / 2},
                };
                for (const QPoint at : positions)
                    drawings.push_back({&glyph, escapement, h, w, look, QSize(width, height), at});
            }
        }
    }

    // Afresh: each drawn with nothing kept. A glyph that ends up kept lay
    // wholly inside its target.
    RotatedGlyphCache& cache = RotatedGlyphCache::shared();
    std::vector<std::size_t> fresh;
    std::vector<bool> whole;
    for (const Drawing& d : drawings) {
        cache.clear();
        fresh.push_back(digestOf(draw(d, d.at)));
        whole.push_back(cache.entries() == 1);
    }

    // With everything kept from the drawings before, each first drawn at
    // another place in its target, then where it belongs, then once more.
    cache.clear();
    int kept = 0;
    int reused = 0;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const Drawing& d = drawings[i];
        SCOPED_TRACE(::testing::Message() << d);
        draw(d, QPoint(d.target.width() / 2 + 3, d.target.height() / 2 + 2));
        const std::size_t before = cache.entries();
        EXPECT_EQ(digestOf(draw(d, d.at)), fresh[i]);
        kept += whole[i];
        reused += whole[i] && cache.entries() == before;
    }
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << drawings[i]);
        EXPECT_EQ(digestOf(draw(drawings[i], drawings[i].at)), fresh[i]);
    }
    // Most glyphs drawn wholly inside the target were kept, and most of those
    // were served at places they were not drawn at.
    EXPECT_GT(kept, int(std::size(kFaces) * std::size(escapements) * std::size(heights)) / 2);
    EXPECT_GT(reused, kept * 9 / 10);
}

// Rasters of two dozen letters, each turned its own way at four places.
std::vector<GlyphRaster> manyRasters()
{
    QFont font = glyphOf(kFaces[0]).glyph.font;
    font.setPixelSize(40);
    std::vector<GlyphRaster> rasters;
    for (int i = 0; i < 96; ++i) {
        QTransform t = QTransform::fromTranslate(40 + i / 24, 40 - i / 24);
        t.rotate(i * 7.5);
        rasters.push_back({font, QString(QChar('A' + i % 24)), 36, t, QSize(80, 80)});
    }
    return rasters;
}

TEST(RotatedGlyphCache, EveryValueOfARasterIsInItsKey)
{
    GlyphRaster base {glyphOf(kFaces[0]).glyph.font, QStringLiteral("W"), 36,
                      QTransform::fromTranslate(20, 10).rotate(30), QSize(80, 80)};
    base.font.setPixelSize(40);
    const auto changed = [&](auto change) {
        GlyphRaster raster = base;
        change(raster);
        return raster;
    };
    const struct {
        const char* name;
        GlyphRaster raster;
    } variants[] = {
        {"italic", changed([](GlyphRaster& r) { r.font.setItalic(true); })},
        {"pixel size", changed([](GlyphRaster& r) { r.font.setPixelSize(41); })},
        {"text", changed([](GlyphRaster& r) { r.text = QStringLiteral("V"); })},
        {"baseline", changed([](GlyphRaster& r) { r.baseline = 30; })},
        {"across", changed([](GlyphRaster& r) { r.transform *= QTransform::fromTranslate(1, 0); })},
        {"down", changed([](GlyphRaster& r) { r.transform *= QTransform::fromTranslate(0, 1); })},
        {"turned", changed([](GlyphRaster& r) { r.transform.rotate(1); })},
        {"mirrored turn", changed([](GlyphRaster& r) {
             r.transform = QTransform::fromTranslate(20, 10).rotate(-30);
         })},
        {"stretched", changed([](GlyphRaster& r) { r.transform.scale(1.25, 1); })},
        {"sheared", changed([](GlyphRaster& r) { r.transform.shear(0.2, 0); })},
        {"projective", changed([](GlyphRaster& r) {
             const QTransform& t = r.transform;
             r.transform.setMatrix(t.m11(), t.m12(), 0.002, t.m21(), t.m22(), 0, t.m31(), t.m32(), 1);
         })},
        {"narrower box", changed([](GlyphRaster& r) { r.box.setWidth(40); })},
        {"lower box", changed([](GlyphRaster& r) { r.box.setHeight(40); })},
    };
    const GlyphCoverage drawnBase = rasteriseGlyph(base);
    ASSERT_FALSE(drawnBase.runs.empty());
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        const GlyphCoverage drawn = rasteriseGlyph(v.raster);
        ASSERT_NE(drawn, drawnBase);
        // Kept the base first, the cache still serves the variant its own drawing.
        RotatedGlyphCache cache(1 << 20);
        cache.coverage(base);
        EXPECT_EQ(*cache.coverage(v.raster), drawn);
        EXPECT_EQ(*cache.coverage(base), drawnBase);
    }
}

TEST(RotatedGlyphCache, StaysWithinItsBudgetDroppingTheOldestFirst)
{
    const std::vector<GlyphRaster> rasters = manyRasters();
    RotatedGlyphCache cache(16 * 1024);
    std::vector<std::shared_ptr<const GlyphCoverage>> served;
    for (const GlyphRaster& raster : rasters) {
        served.push_back(cache.coverage(raster));
        EXPECT_EQ(*served.back(), rasteriseGlyph(raster));
        EXPECT_LE(cache.bytesHeld(), cache.budget());
    }
    EXPECT_GT(cache.entries(), 2u);
    EXPECT_LT(cache.entries(), rasters.size() / 2);
    // The newest is served as kept; the oldest is drawn again.
    EXPECT_EQ(cache.coverage(rasters.back()), served.back());
    EXPECT_NE(cache.coverage(rasters.front()), served.front());

    // A coverage larger than the whole budget is drawn, and nothing is kept.
    RotatedGlyphCache tiny(64);
    EXPECT_EQ(*tiny.coverage(rasters[5]), rasteriseGlyph(rasters[5]));
    EXPECT_EQ(tiny.entries(), 0u);
    EXPECT_EQ(tiny.bytesHeld(), 0u);

    cache.clear();
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.bytesHeld(), 0u);
}

// A thread's own table serves what its cache keeps, never another cache's,
// and forgets it when the cache is cleared from any thread. The kept
// drawings are held here, so that no address is freed and reused.
TEST(RotatedGlyphCache, AThreadIsServedWhatItsOwnCacheKeepsUntilThatCacheIsCleared)
{
    const std::vector<GlyphRaster> rasters = manyRasters();
    RotatedGlyphCache first(1 << 20);
    RotatedGlyphCache second(1 << 20);
    std::vector<std::shared_ptr<const GlyphCoverage>> keptByFirst;
    std::vector<std::shared_ptr<const GlyphCoverage>> keptBySecond;
    for (std::size_t i = 0; i < 8; ++i) {
        keptByFirst.push_back(first.coverage(rasters[i]));
        keptBySecond.push_back(second.coverage(rasters[i]));
        ASSERT_NE(keptByFirst[i], keptBySecond[i]);
    }
    // Asked in turns on one thread, and again from the thread's own tables.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(::testing::Message() << "raster " << i << ", pass " << pass);
            EXPECT_EQ(&first.coverageOnThisThread(rasters[i]), keptByFirst[i].get());
            EXPECT_EQ(&second.coverageOnThisThread(rasters[i]), keptBySecond[i].get());
        }
    }

    std::thread([&] { first.clear(); }).join();
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(::testing::Message() << "raster " << i);
        const GlyphCoverage& drawn = first.coverageOnThisThread(rasters[i]);
        EXPECT_NE(&drawn, keptByFirst[i].get()) << "served from before the clear";
        EXPECT_EQ(drawn, *keptByFirst[i]);
        EXPECT_EQ(&second.coverageOnThisThread(rasters[i]), keptBySecond[i].get());
    }
    EXPECT_EQ(first.entries(), 8u);
}

// A thread keeps at most a quarter of the budget for itself; a coverage
// larger than that is still served whole, from the common table.
TEST(RotatedGlyphCache, ACoverageTooLargeForAThreadsTableIsServedFromTheCommonOne)
{
    const GlyphRaster raster = manyRasters()[3];
    RotatedGlyphCache measuring(1 << 20);
    measuring.coverage(raster);
    const std::size_t bytes = measuring.bytesHeld();
    ASSERT_GT(bytes, 0u);

    RotatedGlyphCache cache(2 * bytes);  // a quarter is half the coverage
    const GlyphCoverage expected = rasteriseGlyph(raster);
    for (int pass = 0; pass < 3; ++pass) {
        const GlyphCoverage& served = cache.coverageOnThisThread(raster);
        EXPECT_EQ(served, expected);
        EXPECT_EQ(&served, cache.coverage(raster).get());
    }
    EXPECT_EQ(cache.entries(), 1u);
}

TEST(RotatedGlyphCache, ThreadsDrawWhatOneThreadDraws)
{
    // A ring of glyphs in every face, on a preview-sized target.
    struct Placed {
        MeasuredGlyph glyph;
        QPoint at;
        std::int64_t escapement;
        std::int64_t h;
    };
    std::vector<Placed> ring;
    for (int i = 0; i < 20; ++i) {
        const std::int64_t escapement = 3600 - i * 180;
        const double a = i * 0.314159;
        ring.push_back({glyphOf(kFaces[i % std::size(kFaces)]),
                        QPoint(int(80 + 60 * std::cos(a)), int(80 - 60 * std::sin(a))), escapement,
                        9 + i % 3});
    }
    const auto drawRing = [&](Bitmap& target) {
        for (const Placed& p : ring)
            drawRotatedGlyph(target, p.glyph, p.at.x(), p.at.y(), p.escapement, p.h,
                             naturalWidth(p.glyph, p.h), 0x102030);
    };
    // Drawn once on one thread with nothing kept, which also measures every size drawn.
    RotatedGlyphCache::shared().clear();
    Bitmap alone(160, 160, PixelDepth::Rgb565);
    drawRing(alone);

    RotatedGlyphCache::shared().clear();
    std::vector<Bitmap> drawn;
    for (int t = 0; t < 4; ++t)
        drawn.emplace_back(160, 160, PixelDepth::Rgb565);
    std::vector<std::thread> threads;
    for (Bitmap& target : drawn)
        threads.emplace_back([&target, &drawRing] {
            for (int pass = 0; pass < 3; ++pass)
                drawRing(target);
        });
    for (std::thread& t : threads)
        t.join();
    for (const Bitmap& target : drawn)
        EXPECT_TRUE(samePixels(target, alone));

    // Threads keeping and dropping in a small cache still get whole, correct coverages.
    const std::vector<GlyphRaster> rasters = manyRasters();
    std::vector<GlyphCoverage> expected;
    for (const GlyphRaster& raster : rasters)
        expected.push_back(rasteriseGlyph(raster));
    RotatedGlyphCache small(16 * 1024);
    std::vector<int> wrong(4, 0);
    threads.clear();
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread asks in an order of its own.
            for (std::size_t i = 0; i < rasters.size(); ++i) {
                const std::size_t k = (i * (t + 1) + std::size_t(t) * 7) % rasters.size();
                wrong[std::size_t(t)] += *small.coverage(rasters[k]) != expected[k];
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
    EXPECT_LE(small.bytesHeld(), small.budget());
}

} // namespace
} // namespace kalmor
