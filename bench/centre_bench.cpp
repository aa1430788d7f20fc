// Speed of the centre layers: three lines of Cyrillic centre text over the
// start-up emblem, and an emblem typed far larger than the image.

#include "model/design_document.h"
#include "render/raster_marks.h"
#include "model/render_state.h"
#include "model/startup_design.h"
#include "render/centre_pictures.h"
#include "render/centre_text.h"
#include "render/glyph_painter.h"
#include "raster/raster_surface.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalmor;

// A fresh final-render state for a square image of the given side, centred at side / 2, with an
// inset of 6.0.
RenderState centreState(int size)
{
    RenderState state;
    state.finalRender = true;
    state.imageSizePx = size;
    state.imageCentreX = state.imageCentreY = size / 2;
    state.currentInset = 6.0;
    return state;
}

// The argument is the image's side in pixels (1000 and 2800); the document and target are built
// once, and only the two layers are drawn inside the timed loop.
void centreTextAndPicture(benchmark::State& bench)
{
    const int size = int(bench.range(0));
    DesignDocument document = startupDocument();
    document.design.innerRadiusMm = 19.0;
    CharFormat format;
    format.faceName = QStringLiteral("Times New Roman");
    // 204 is the Windows Cyrillic character set, matching the Cyrillic text below.
    format.charset = 204;
    format.sizePt = 6;
    document.centreText = RichText::fromPlainText(
        QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ\nОТВЕТСТВЕННОСТЬЮ\n* ДЛЯ ДОКУМЕНТОВ *"), format);
    Bitmap target(size, size, PixelDepth::Rgb565);
    RasterMarks marks(target);
    for (auto _ : bench) {
        // The state is rebuilt on each pass so every pass starts from the same state.
        RenderState state = centreState(size);
        GlyphPainter painter(document.design.formSizeMm, document.design.inkColor);
        putpicture(document.design, state, marks);
        putcenlines(document, state, painter, marks);
        // Touching the pixels keeps the drawing from being optimised away.
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(centreTextAndPicture)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);

// 125 x 99999 %: only the part inside the image is ever scaled.
void hugeCentrePicture(benchmark::State& bench)
{
    SealDesign design = startupDesign();
    design.innerRadiusMm = 19.0;
    // Both percentages are set to 125 × 99999, so the picture is far larger than the 2800 px
    // image.
    design.centrePictureInts[1 + kCentreWidthPct] = 125 * 99999;
    design.centrePictureInts[1 + kCentreHeightPct] = 125 * 99999;
    Bitmap target(2800, 2800, PixelDepth::Rgb565);
    RasterMarks marks(target);
    for (auto _ : bench) {
        RenderState state = centreState(2800);
        putpicture(design, state, marks);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(hugeCentrePicture)->Unit(benchmark::kMillisecond);

} // namespace
