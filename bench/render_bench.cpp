// Speed of the render pipeline and of the bands of pictures.

#include "model/design_document.h"
#include "render/raster_marks.h"
#include "model/outline_builders.h"
#include "model/render_state.h"
#include "model/startup_design.h"
#include "render/band_drawing.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"


#include <benchmark/benchmark.h>

namespace {

using namespace kalmor;

// The final image of the start-up seal at the given side.
void finalRenderOfStartupDesign(benchmark::State& bench)
{
    // The target is made once, outside the loop, so its allocation is not timed. A fresh
    // RenderState each pass means no state carries over, while the renderer's shared caches stay
    // warm.
    const int size = int(bench.range(0));
    DesignDocument document = startupDocument();
    Bitmap target(size, size, PixelDepth::Rgb565);
    for (auto _ : bench) {
        RenderState state;
        preview(document, state, target, true, nullptr);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
BENCHMARK(finalRenderOfStartupDesign)->Arg(1000)->Arg(2800)->Unit(benchmark::kMillisecond);

// The start-up frame of 40 triangles, 1.5 mm wide, alone.
void frameOfPictures(benchmark::State& bench, bool square)
{
    const int size = int(bench.range(0));
    SealDesign design = startupDesign();
    // The square case rebuilds the outline as a 19 by 19 mm rectangle, so the band follows
    // straight sides and corners instead of a curve.
    if (square) {
        design.shapeKind = ShapeKind::Rectangle;
        buildRectangle(design, 19.0, 19.0);
    }
    // The band is filled in by hand from the design's frame-picture settings, so lineit draws only
    // this band onto the marks over the target.
    Band band;
    band.source = &design.framePicture;
    band.count = design.framePictureBand.count;
    band.settings = design.framePictureBand;
    band.pictures = true;
    band.width1 = design.framePictureBand.width;
    Bitmap target(size, size, PixelDepth::Rgb565);
    RasterMarks marks(target);
    for (auto _ : bench) {
        RenderState state;
        // Set as in a final render, so the band is drawn the way the final image draws it.
        state.finalRender = true;
        lineit(design, state, marks, band, nullptr);
        benchmark::DoNotOptimize(target.image().constBits());
    }
}
void frameOfPicturesOnCircle(benchmark::State& bench) { frameOfPictures(bench, false); }
void frameOfPicturesOnSquare(benchmark::State& bench) { frameOfPictures(bench, true); }
BENCHMARK(frameOfPicturesOnCircle)->Arg(2800)->Unit(benchmark::kMillisecond);
BENCHMARK(frameOfPicturesOnSquare)->Arg(2800)->Unit(benchmark::kMillisecond);

} // namespace
