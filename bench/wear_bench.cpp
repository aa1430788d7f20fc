// Speed of the wear runs on the largest seal image: 10000 lines aimed at the
// centre of a 2800-pixel rendering of the reference design, the most a user
// can ask of one button press.

#include "reference_design.h"

#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"
#include "workshop/wear_tools.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalmor;

constexpr int kSide = 2800;
constexpr int kLines = 10000;

const Bitmap* referenceSeal()
{
    return kalmor::bench::referenceSealImage(kSide);
}

void wearRunOnReferenceSeal(benchmark::State& bench, WearKind kind)
{
    const Bitmap* seal = referenceSeal();
    if (!seal) {
        bench.SkipWithError("the reference design did not draw");
        return;
    }
    std::mt19937 random(2800);
    for (auto _ : bench) {
        bench.PauseTiming();
        Bitmap image = *seal;
        image.image().detach();
        bench.ResumeTiming();
        Colour ink = 0;
        wearRun(image, QPoint(kSide / 2, kSide / 2), kind, kLines, 3, ink, random, nullptr);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}

void blurRunOf10000Lines(benchmark::State& bench)
{
    wearRunOnReferenceSeal(bench, WearKind::Blur);
}
BENCHMARK(blurRunOf10000Lines)->Unit(benchmark::kMillisecond);

void inaccuracyRunOf10000Lines(benchmark::State& bench)
{
    wearRunOnReferenceSeal(bench, WearKind::Inaccuracy);
}
BENCHMARK(inaccuracyRunOf10000Lines)->Unit(benchmark::kMillisecond);

} // namespace
