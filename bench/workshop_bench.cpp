// Speed of the seal image workshop at the largest resolution: "Создать"
// with the viewer refresh that ends it, and one undo step on disk.

#include "reference_design.h"

#include "raster/raster_surface.h"
#include "workshop/seal_image.h"
#include "workshop/undo_stack.h"
#include "workshop/viewer_mapping.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kalmor;

constexpr int kLargestResolution = 2800;

QString snapshotIn(const QTemporaryDir& dir, int step)
{
    return dir.filePath(QStringLiteral("kalmorundo%1.bmp").arg(step));
}

// Target: 100 ms.
void createAt2800WithViewerRefresh(benchmark::State& bench)
{
    DesignDocument document = kalmor::bench::referenceDesign();
    document.controls.upDowns[22] = kLargestResolution;
    QTemporaryDir dir;
    UndoStack undo([&dir](int step) { return snapshotIn(dir, step); });
    Bitmap image = startSealImage();
    Bitmap view;
    ViewWindow window;
    // One untimed create runs before the loop, so a design that fails to render skips the
    // benchmark instead of timing failures. The timed passes reuse the same undo stack, image and
    // window.
    if (!createSealImage(document, undo, image, window, nullptr, nullptr)) {
        bench.SkipWithError("the reference design did not render");
        return;
    }
    // Each timed pass covers a whole create plus the viewer's reduced view of its result.
    // DoNotOptimize keeps the view's pixels from being discarded.
    for (auto _ : bench) {
        createSealImage(document, undo, image, window, nullptr, nullptr);
        showImage(image, window, view);
        benchmark::DoNotOptimize(view.image().constBits());
    }
}
BENCHMARK(createAt2800WithViewerRefresh)->Unit(benchmark::kMillisecond);

// Target: 60 ms for the snapshot written and read back.
void undoStepAt2800(benchmark::State& bench)
{
    QTemporaryDir dir;
    UndoStack undo([&dir](int step) { return snapshotIn(dir, step); });
    // The snapshot is a 2800-pixel square 16-bit image, background with one black diagonal, built
    // without the renderer so that only the disk round trip is timed.
    Bitmap image(kLargestResolution, kLargestResolution, PixelDepth::Rgb565);
    image.fill(kBackground);
    for (int i = 0; i < kLargestResolution; ++i)
        image.setPixel(i, i, 0);
    for (auto _ : bench) {
        // Each pass pushes one snapshot and pops it back into image; if either call returns false,
        // the run ends with an error.
        if (!undo.push(image, nullptr) || !undo.pop(image, nullptr)) {
            bench.SkipWithError("the snapshot could not be written or read");
            return;
        }
        benchmark::DoNotOptimize(image.image().constBits());
    }
}
BENCHMARK(undoStepAt2800)->Unit(benchmark::kMillisecond);

} // namespace
