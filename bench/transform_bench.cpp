// Speed of the whole-image transforms on the largest seal image (2800
// pixels) of the reference design, as the user runs them after "Создать".

#include "reference_design.h"

#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"
#include "workshop/transform_image.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace kalmor;

constexpr int kSide = 2800;

const Bitmap* referenceSeal()
{
    return kalmor::bench::referenceSealImage(kSide);
}

template <class Transform>
void runOnSeal(benchmark::State& bench, Transform&& transform)
{
    const Bitmap* seal = referenceSeal();
    if (!seal) {
        bench.SkipWithError("the reference design did not draw");
        return;
    }
    Bitmap image;
    for (auto _ : bench) {
        bench.PauseTiming();
        image = *seal;
        image.image().detach();
        bench.ResumeTiming();
        transform(image);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}

void rotateSeal(benchmark::State& bench)
{
    const int degrees = int(bench.range(0));
    const bool trail = bench.range(1) != 0;
    std::mt19937 random(2024);
    runOnSeal(bench, [&](Bitmap& image) { rotateImage(image, degrees, trail, random, nullptr); });
}
BENCHMARK(rotateSeal)->Args({37, 0})->Args({360, 1})->Unit(benchmark::kMillisecond);

void negateSeal(benchmark::State& bench)
{
    runOnSeal(bench, [](Bitmap& image) { negateImage(image, nullptr); });
}
BENCHMARK(negateSeal)->Unit(benchmark::kMillisecond);

void mirrorSeal(benchmark::State& bench)
{
    runOnSeal(bench, [](Bitmap& image) { mirrorImage(image, nullptr); });
}
BENCHMARK(mirrorSeal)->Unit(benchmark::kMillisecond);

} // namespace
