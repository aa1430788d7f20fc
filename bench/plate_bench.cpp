// A plate of twelve round 40 mm seals on A4, as a stamp shop asks for it:
// kalmor-render from start to exit, the wall time a user waits.

#include "reference_design.h"

#include "files/design_file.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

// Passed to posix_spawn so that the child runs with this program's environment.
extern char** environ;

namespace kalmor {
namespace {

// Writes the reference round seal to a temporary folder, then runs kalmor-render with that file
// named twelve times, --plate A4, -q and -o; the two captures differ only in the output file name.
void plateOfTwelve(benchmark::State& bench, const char* output)
{
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("round.k80"));
    QString error;
    if (!writeDesignFile(design, bench::roundSeal(), &error)) {
        bench.SkipWithError(error.toStdString().c_str());
        return;
    }
    // KALMOR_RENDER_PROGRAM in the environment overrides the built-in path, so another build can
    // be timed.
    const QByteArray program =
        qEnvironmentVariable("KALMOR_RENDER_PROGRAM", QStringLiteral(KALMOR_RENDER_PROGRAM)).toLocal8Bit();
    const QByteArray designPath = design.toLocal8Bit();
    const QByteArray outputPath = dir.filePath(QLatin1String(output)).toLocal8Bit();
    std::vector<char*> argv {const_cast<char*>(program.constData())};
    for (int i = 0; i < 12; ++i)
        argv.push_back(const_cast<char*>(designPath.constData()));
    for (const char* arg : {"--plate", "A4", "-q", "-o"})
        argv.push_back(const_cast<char*>(arg));
    argv.push_back(const_cast<char*>(outputPath.constData()));
    // posix_spawn requires the argument list to end with a null pointer.
    argv.push_back(nullptr);
    for (auto _ : bench) {
        pid_t child = 0;
        int status = 0;
        // A failure to start, to wait, or any exit other than a normal exit with status 0 skips
        // the benchmark.
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            bench.SkipWithError("kalmor-render failed");
            return;
        }
    }
}

// Real time is measured because the work runs in the child process, not in this thread.
BENCHMARK_CAPTURE(plateOfTwelve, svg, "plate.svg")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plateOfTwelve, pdf, "plate.pdf")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kalmor
