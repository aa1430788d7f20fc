// The speeds a user feels, one benchmark each: the final image of the round
// seal, the reference design and the hexagon at the preview, screen and
// print sizes; the live preview; the first render of a fresh process; and
// the headless renderer as a whole program. The floor benchmarks time the
// least any render of a 2800² image must do (one fill, one pass over every
// row), so figures from a noisy machine compare as ratios to them.

#include "reference_design.h"

#include "files/design_file.h"
#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/glyph_metrics_cache.h"
#include "render/rotated_glyph_cache.h"
#include "render/ring_path_cache.h"
#include "render/seal_renderer.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using namespace kalmor;
using Clock = std::chrono::steady_clock;

constexpr int kFloorSide = 2800;

std::function<DesignDocument()> designOf(int which)
{
    switch (which) {
    case 0: return kalmor::bench::roundSeal;
    case 1: return [] { return kalmor::bench::referenceDesign(); };
    default: return kalmor::bench::hexagonWithFrameOfPictures;
    }
}

void floorFill(benchmark::State& bench)
{
    QImage image(kFloorSide, kFloorSide, QImage::Format_RGB16);
    for (auto _ : bench) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(floorFill)->Unit(benchmark::kMillisecond);

// Reads and writes every pixel once through its row, as the slightest
// whole-image step of a render does.
void floorScanLinePass(benchmark::State& bench)
{
    QImage image(kFloorSide, kFloorSide, QImage::Format_RGB16);
    image.fill(Qt::white);
    for (auto _ : bench) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = quint16(row[x] ^ 0x0841);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(floorScanLinePass)->Unit(benchmark::kMillisecond);

// The final seal image, as "Создать" and kalmor-render make it.
void finalRender(benchmark::State& bench, int which)
{
    const int side = int(bench.range(0));
    DesignDocument document = designOf(which)();
    Bitmap target(side, side, PixelDepth::Rgb565);
    for (auto _ : bench) {
        RenderState state;
        preview(document, state, target, true);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK_CAPTURE(finalRender, roundSeal, 0)->Arg(140)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(finalRender, referenceDesign, 1)->Arg(140)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(finalRender, hexagonWithFrameOfPictures, 2)
    ->Arg(140)
    ->Arg(1000)
    ->Arg(2800)
    ->Unit(benchmark::kMillisecond);

// One redraw of the live preview window as it opens.
void livePreview(benchmark::State& bench, int which)
{
    DesignDocument document = designOf(which)();
    document.design.previewVisible = true;
    Bitmap target(140, 140, PixelDepth::Rgb565);
    for (auto _ : bench) {
        RenderState state;
        preview(document, state, target, false);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK_CAPTURE(livePreview, roundSeal, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(livePreview, referenceDesign, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(livePreview, hexagonWithFrameOfPictures, 2)->Unit(benchmark::kMillisecond);

// The first 2800 px render of a process: a forked child with every cache
// of the renderer emptied allocates its target and renders once. The time
// is the child's own, sent back through a pipe.
void firstRenderInAFreshProcess(benchmark::State& bench)
{
    const DesignDocument document = kalmor::bench::roundSeal();
    for (auto _ : bench) {
        int channel[2];
        if (pipe(channel) != 0) {
            bench.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            GlyphMetricsCache::shared().clear();
            RotatedGlyphCache::shared().clear();
            forgetCachedEllipsePaths();
            DesignDocument mine = document;
            const auto start = Clock::now();
            Bitmap target(kFloorSide, kFloorSide, PixelDepth::Rgb565);
            RenderState state;
            preview(mine, state, target, true);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const bool sent = write(channel[1], &seconds, sizeof seconds) == ssize_t(sizeof seconds);
            _exit(sent ? 0 : 1);
        }
        close(channel[1]);
        double seconds = 0;
        const bool got = read(channel[0], &seconds, sizeof seconds) == ssize_t(sizeof seconds);
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            bench.SkipWithError("the child did not render");
            return;
        }
        bench.SetIterationTime(seconds);
    }
}
BENCHMARK(firstRenderInAFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// kalmor-render --size 2800 of the round seal, start to exit, with the
// largest resident size any of its runs reached. KALMOR_RENDER_PROGRAM in
// the environment times another build of the program, for before and after.
void headlessRendererProcess(benchmark::State& bench)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("round.k80"));
    QString error;
    if (!writeDesignFile(design, kalmor::bench::roundSeal(), &error)) {
        bench.SkipWithError(error.toStdString().c_str());
        return;
    }
    const QByteArray program =
        qEnvironmentVariable("KALMOR_RENDER_PROGRAM", QStringLiteral(KALMOR_RENDER_PROGRAM)).toLocal8Bit();
    const QByteArray designPath = design.toLocal8Bit();
    const QByteArray output = dir.filePath(QStringLiteral("round.bmp")).toLocal8Bit();
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(designPath.constData()),
                          const_cast<char*>("-o"), const_cast<char*>(output.constData()),
                          const_cast<char*>("--size"), const_cast<char*>("2800"), nullptr};
    // Each run's own rusage, through wait4: the children's total would also
    // hold the forked copies of this program that other benchmarks make. The
    // kernel counts a spawned child's peak from before its exec too, when it
    // still shared this program's memory: for the renderer's own peak, run
    // this benchmark alone (--benchmark_filter=headlessRendererProcess).
    long peakKiB = 0;
    for (auto _ : bench) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) {
            bench.SkipWithError("cannot start kalmor-render");
            return;
        }
        int status = 0;
        rusage usage {};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            bench.SkipWithError("kalmor-render failed");
            return;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    bench.counters["peak_MiB"] = double(peakKiB) / 1024.0;
}
BENCHMARK(headlessRendererProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
