// Speed of one live-preview redraw of the reference design, the work the
// preview window does after each burst of edits.

#include "reference_design.h"

#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/glyph_metrics_cache.h"
#include "render/rotated_glyph_cache.h"
#include "render/preview_view.h"
#include "render/ring_path_cache.h"
#include "render/seal_renderer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalmor;

bool hasInk(const Bitmap& target)
{
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            if (target.pixel(x, y) != kWhite)
                return true;
        }
    }
    return false;
}

// side is the side of the preview's square in device pixels: 140 as the
// window opens, 250 and 300 for a larger window, 600 for a large window or
// a small one on a doubled screen. A resize redraws at once, so 600 must
// stay well inside the debounce's 250 ms second stage (target: 3 ms).
// 4096 is the largest zoomed seal the window draws (PreviewView::kMaxDrawnSide),
// drawn on each zoom step.
void previewRedrawOfReferenceDesign(benchmark::State& bench)
{
    const int side = int(bench.range(0));
    DesignDocument document = kalmor::bench::referenceDesign();
    document.design.previewVisible = true;  // as when the window is shown
    Bitmap target(side, side, PixelDepth::Rgb565);
    {
        // Only a drawn seal is worth timing: a refusal returns at once.
        RenderState state;
        if (preview(document, state, target, false) != RenderOutcome::Drawn || !hasInk(target)) {
            bench.SkipWithError("the reference design did not draw");
            return;
        }
    }
    for (auto _ : bench) {
        RenderState state;
        preview(document, state, target, false);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(previewRedrawOfReferenceDesign)
    ->Arg(140)
    ->Arg(250)
    ->Arg(300)
    ->Arg(600)
    ->Arg(PreviewView::kMaxDrawnSide)
    ->Unit(benchmark::kMillisecond);

// The same redraw with nothing kept from the one before, as after an edit
// that moves every ring and brings in faces not drawn yet: the bound on
// what a redraw can cost.
void previewRedrawWithNothingKept(benchmark::State& bench)
{
    const int side = int(bench.range(0));
    DesignDocument document = kalmor::bench::referenceDesign();
    document.design.previewVisible = true;
    Bitmap target(side, side, PixelDepth::Rgb565);
    for (auto _ : bench) {
        GlyphMetricsCache::shared().clear();
        RotatedGlyphCache::shared().clear();
        forgetCachedEllipsePaths();
        RenderState state;
        preview(document, state, target, false);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(previewRedrawWithNothingKept)->Arg(140)->Arg(250)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace
