#include "render/glyph_metrics_cache.h"
#include "render/glyph_painter.h"
#include "render/rotated_glyph_cache.h"

#include <benchmark/benchmark.h>

// One turned glyph drawn on a seal image, served from the drawn-glyph cache
// (a redraw of an unchanged design) against drawn afresh by the font engine
// (a first render); the argument is the glyph's height in pixels.

namespace {

using namespace kalmor;

void drawGlyphs(benchmark::State& state, bool kept)
{
    const std::int64_t h = state.range(0);
    const MeasuredGlyph glyph =
        GlyphMetricsCache::shared().measured(QStringLiteral("Times New Roman"), 204, 0xC6, {});
    const std::int64_t w = h * glyph.advance / glyph.cell;
    Bitmap image(int(4 * h), int(4 * h), PixelDepth::Rgb565);
    RotatedGlyphCache::shared().clear();
    for (auto _ : state) {
        if (!kept)
            RotatedGlyphCache::shared().clear();
        drawRotatedGlyph(image, glyph, 2 * h, 2 * h, 345, h, w, 0);
    }
}

void BM_DrawRotatedGlyphKept(benchmark::State& state)
{
    drawGlyphs(state, true);
}
BENCHMARK(BM_DrawRotatedGlyphKept)->Arg(12)->Arg(60)->Arg(250);

void BM_DrawRotatedGlyphAfresh(benchmark::State& state)
{
    drawGlyphs(state, false);
}
BENCHMARK(BM_DrawRotatedGlyphAfresh)->Arg(12)->Arg(60)->Arg(250);

} // namespace
