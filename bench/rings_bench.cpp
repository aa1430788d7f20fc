// Speed of the final render of the reference design, whose rings dominate it.

#include "reference_design.h"

#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalmor;

// Times the whole final render on a target made once. BENCHMARK_CAPTURE runs it as "circle" with
// hexagonSplit false and as "hexagonSplit" with true, each at 1000 and 2800 pixels.
void finalRenderOfReferenceDesign(benchmark::State& bench, bool hexagonSplit)
{
    const int size = int(bench.range(0));
    DesignDocument document = kalmor::bench::referenceDesign(hexagonSplit);
    Bitmap target(size, size, PixelDepth::Rgb565);
    for (auto _ : bench) {
        RenderState state;
        preview(document, state, target, true, nullptr);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK_CAPTURE(finalRenderOfReferenceDesign, circle, false)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(finalRenderOfReferenceDesign, hexagonSplit, true)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);

} // namespace
