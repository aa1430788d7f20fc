// Speed of the whole-image transforms on the largest seal image (2800
// pixels) of the reference design, as the user runs them after "Создать".
// Each also reports its time in floor fills (one white fill of a 2800²
// 16-bit image, as floorFill in speed_targets_bench.cpp), timed beside it
// on the same thread, so figures from a busy machine still compare.

#include "reference_design.h"

#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"
#include "workshop/transform_image.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <time.h>

#include <algorithm>
#include <random>

namespace {

using namespace kalmor;

constexpr int kSide = 2800;

const Bitmap* referenceSeal()
{
    return kalmor::bench::referenceSealImage(kSide);
}

double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The least of a few fills: the floor is what the machine can do at best.
double floorFillSeconds(QImage& floor)
{
    double least = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double start = threadSeconds();
        floor.fill(Qt::white);
        benchmark::DoNotOptimize(floor.constBits());
        least = std::min(least, threadSeconds() - start);
    }
    return least;
}

template <class Transform>
void runOnSeal(benchmark::State& bench, Transform&& transform)
{
    const Bitmap* seal = referenceSeal();
    if (!seal) {
        bench.SkipWithError("the reference design did not draw");
        return;
    }
    QImage floor(kSide, kSide, QImage::Format_RGB16);
    double transformTime = 0, floorTime = 0;
    Bitmap image;
    for (auto _ : bench) {
        bench.PauseTiming();
        image = *seal;
        image.image().detach();
        floorTime += floorFillSeconds(floor);
        bench.ResumeTiming();
        const double start = threadSeconds();
        transform(image);
        benchmark::DoNotOptimize(image.image().constBits());
        transformTime += threadSeconds() - start;
    }
    if (floorTime > 0)
        bench.counters["floorFills"] = transformTime / floorTime;
}

// Arguments: degrees, with a trail, with a scratch kept across turns.
void rotateSeal(benchmark::State& bench)
{
    const int degrees = int(bench.range(0));
    const bool trail = bench.range(1) != 0;
    RotationScratch kept;
    RotationScratch* scratch = bench.range(2) != 0 ? &kept : nullptr;
    std::mt19937 random(2024);
    runOnSeal(bench, [&](Bitmap& image) { rotateImage(image, degrees, trail, random, nullptr, scratch); });
}
BENCHMARK(rotateSeal)
    ->Args({37, 0, 0})
    ->Args({37, 0, 1})
    ->Args({360, 1, 0})
    ->Args({360, 1, 1})
    ->Unit(benchmark::kMillisecond);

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
