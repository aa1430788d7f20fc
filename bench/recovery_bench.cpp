#include "files/recovery_file.h"
#include "model/design_history.h"
#include "reference_design.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The window keeps unsaved work on the user-interface thread: a recovery
// copy every minute and an undo step at every edit must stay far below what
// a typist notices (a few milliseconds for the copy, well under one for a step).

namespace {

using namespace kalmor;

void BM_WriteRecoveryCopy(benchmark::State& state)
{
    const DesignDocument design = bench::referenceDesign();
    QTemporaryDir folder;
    const RecoveryFile recovery(folder.path());
    for (auto _ : state) {
        QString error;
        if (!recovery.write(design, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_WriteRecoveryCopy)->Unit(benchmark::kMillisecond);

void BM_RecordUndoStep(benchmark::State& state)
{
    DesignDocument design = bench::referenceDesign();
    DesignHistory history;
    history.reset(design);
    int step = 0;
    for (auto _ : state) {
        design.design.charSpacing = 0.1 + (++step % 100) / 1000.0;
        benchmark::DoNotOptimize(history.record(design));
    }
}
BENCHMARK(BM_RecordUndoStep)->Unit(benchmark::kMicrosecond);

} // namespace
