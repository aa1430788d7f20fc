// Speed of the workshop viewer's reduced view of the largest seal image, at
// the classic viewer and at one twice as dense (a HiDPI screen or a grown
// viewer).

#include "raster/raster_surface.h"
#include "workshop/viewer_mapping.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalmor;

constexpr int kLargestResolution = 2800;

// Target: 5 ms.
void averagedViewOf2800(benchmark::State& bench)
{
    Bitmap image(kLargestResolution, kLargestResolution, PixelDepth::Rgb565);
    image.fill(kBackground);
    for (int i = 0; i < kLargestResolution; ++i) {
        image.setPixel(i, i, 0);
        image.setPixel(i, kLargestResolution / 2, rgb(0, 0, 255));
    }
    ViewWindow window;
    window.side = int(bench.range(0));
    Bitmap view;
    for (auto _ : bench) {
        showImage(image, window, view);
        benchmark::DoNotOptimize(view.image().constBits());
    }
}
BENCHMARK(averagedViewOf2800)->Arg(kViewSide)->Arg(2 * kViewSide)->Unit(benchmark::kMillisecond);

} // namespace
