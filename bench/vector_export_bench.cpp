// A vector export of a whole seal, from the design to the file on disk:
// layout on the fine default steps, glyph outlines, picture tracing and
// writing, with the written size reported as a counter.

#include "reference_design.h"

#include "files/seal_vector_export.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace kalmor {
namespace {

void vectorExport(benchmark::State& bench, DesignDocument (*design)(), VectorFormat format)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(format == VectorFormat::Svg ? QStringLiteral("seal.svg")
                                                                   : QStringLiteral("seal.pdf"));
    DesignDocument document = design();
    for (auto _ : bench) {
        if (!writeSealVector(document, path, format, {}).isEmpty())
            bench.SkipWithError("the export failed");
    }
    bench.counters["bytes"] = double(QFileInfo(path).size());
}

DesignDocument referenceOnCircle() { return bench::referenceDesign(); }

BENCHMARK_CAPTURE(vectorExport, referenceDesign/svg, referenceOnCircle, VectorFormat::Svg)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vectorExport, referenceDesign/pdf, referenceOnCircle, VectorFormat::Pdf)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(vectorExport, hexagonWithFrameOfPictures/svg, bench::hexagonWithFrameOfPictures,
                  VectorFormat::Svg)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kalmor
