#include "render/glyph_metrics_cache.h"
#include "render/raster_marks.h"
#include "render/glyph_painter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <array>

// Glyph measuring and drawing cost per character, as the ring layout and the
// text layers pay it. This file also provides the benchmark program's main,
// since fonts need a QGuiApplication.

namespace {

using namespace kalmor;

// A line of a typical seal: Cyrillic letters in one face, 1251 bytes.
constexpr std::array<std::uint8_t, 12> kLine {0xCE, 0xCE, 0xCE, 0x20, 0xD0, 0xEE, 0xEC, 0xE0, 0xF8, 0xEA, 0xE0, 0x2A};

GlyphCell cellFor(std::uint8_t character)
{
    GlyphCell cell;
    cell.fontName = QStringLiteral("Times New Roman");
    cell.charset = 204;
    cell.character = character;
    cell.heightMm = 4;
    return cell;
}

void BM_GetcharlMeasured(benchmark::State& state)
{
    GlyphPainter painter(40.0, 0);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(painter.getcharl(cellFor(kLine[i]), 100));
        i = (i + 1) % kLine.size();
    }
}
BENCHMARK(BM_GetcharlMeasured);

// The first measurement of a character: font matching, metrics and outline.
void BM_GetcharlFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        GlyphMetricsCache::shared().clear();
        GlyphPainter painter(40.0, 0);
        benchmark::DoNotOptimize(painter.getcharl(cellFor(0xC0), 100));
    }
}
BENCHMARK(BM_GetcharlFirstTime);

// One rotated glyph on a seal image; the argument is the target's side in pixels.
void BM_Putchar(benchmark::State& state)
{
    const int side = int(state.range(0));
    Bitmap image(side, side, PixelDepth::Rgb565);
    RasterMarks canvas(image);
    GlyphPainter painter(40.0, 0);
    GlyphPlacement p;
    p.angle = 0.6;
    p.x = side / 2;
    p.y = side / 2;
    p.imageSizePx = side;
    std::size_t i = 0;
    for (auto _ : state) {
        painter.putchar(canvas, cellFor(kLine[i]), p);
        i = (i + 1) % kLine.size();
    }
}
BENCHMARK(BM_Putchar)->Arg(140)->Arg(1000)->Arg(3000);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
