// A batch of seals as bench/bulk/run_batch.sh times it, and the steps that
// write each of its images. The batch: kalmor-render with 1000 rows at
// 1000 px, each worn with 2000 blur lines, on 1 and 2 threads, into a
// folder on tmpfs and on a disk, reported as images per CPU-second of the
// renderer (user and system time, from wait4) and as the CPU time of one
// image in floor fills (one white fill of a 2800² 16-bit image, as
// floorFill in speed_targets_bench.cpp, timed in the same run), so that
// figures from a busy machine still compare. KALMOR_RENDER_PROGRAM in the
// environment times another build, for before and after; KALMOR_DISK_DIR
// names the folder on a disk (the benchmark program's own unless given).
//
// The PNG levels (pngOfAWornSeal) show why Qt's writer, which the batch
// keeps for 32-bit images, gets zlib's fastest level. A worn 1000 px round
// seal, 1 bit a pixel, on a busy machine: level 1 38.2 KB in 1.9 ms,
// 2 36.9 KB in 2.3 ms, 4 34.5 KB in 3.1 ms, 6 32.6 KB in 9.6 ms, 9 31.6 KB
// in 75 ms. Qt's writer sets only the level, so palette images go through
// our own encoder (palettePngOfAWornSeal), which asks zlib for its
// run-length strategy and stores each 1-bit row as its difference from the
// row above: 31.0 KB in 0.9 ms of CPU against level 1's 38.2 KB in 1.4 ms
// in the same run. The batch before and after it, runs alternated on a
// busy machine, medians of 9: 1 thread 185 -> 212 images per CPU-second
// (21.7 -> 20.7 floor fills), 2 threads 180 -> 187 (23.0 -> 21.8); the
// files of seals worn as in the batch 13 to 32 % smaller.

#include "files/design_file.h"
#include "files/palette_image.h"
#include "files/png_encoding.h"
#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"
#include "workshop/wear_tools.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <linux/magic.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <random>

namespace {

using namespace kalmor;

constexpr int kRows = 1000;
constexpr int kSide = 1000;
constexpr int kFloorSide = 2800;

double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The least of a few fills: the floor is what the machine can do at best.
double floorFillSeconds()
{
    static QImage floor(kFloorSide, kFloorSide, QImage::Format_RGB16);
    double least = 1e9;
    for (int i = 0; i < 5; ++i) {
        const double start = threadSeconds();
        floor.fill(Qt::white);
        benchmark::DoNotOptimize(floor.constBits());
        least = std::min(least, threadSeconds() - start);
    }
    return least;
}

// The list bench/bulk/run_batch.sh makes.
QByteArray organisations()
{
    QByteArray list = "name,upper.1,lower.1,centre.1\n";
    for (int i = 1; i <= kRows; ++i) {
        list += QStringLiteral("seal-%1,\"ООО \"\"Ромашка-%2\"\", ИНН 77%3\",г. Москва,ОГРН %4\n")
                    .arg(i, 4, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(i, 8, 10, QLatin1Char('0'))
                    .arg(i, 13, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    return list;
}

// The design bench/bulk/run_batch.sh renders.
QString roundSealFile()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../examples/round-seal.k80");
}

QString diskFolder()
{
    const QString given = qEnvironmentVariable("KALMOR_DISK_DIR");
    if (!given.isEmpty())
        return given;
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? QFileInfo(QString::fromLocal8Bit(self, int(length))).absolutePath() : QDir::currentPath();
}

bool onTmpfs(const QString& folder)
{
    struct statfs fs {};
    return statfs(QFile::encodeName(folder).constData(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// Args: threads, and 1 for a folder on tmpfs or 0 for one on a disk.
void batchOfWornSeals(benchmark::State& bench)
{
    const int threads = int(bench.range(0));
    const bool tmpfs = bench.range(1) != 0;
    const QString base = tmpfs ? QStringLiteral("/dev/shm") : diskFolder();
    if (onTmpfs(base) != tmpfs) {
        bench.SkipWithError(tmpfs ? "no tmpfs at /dev/shm" : "the folder for the disk is on tmpfs: set KALMOR_DISK_DIR");
        return;
    }
    QTemporaryDir work(base + QStringLiteral("/kalmor-batch-XXXXXX"));
    QFile list(work.filePath(QStringLiteral("rows.csv")));
    if (!work.isValid() || !list.open(QIODevice::WriteOnly) || list.write(organisations()) < 0) {
        bench.SkipWithError("cannot write the list");
        return;
    }
    list.close();
    const QByteArray program =
        qEnvironmentVariable("KALMOR_RENDER_PROGRAM", QStringLiteral(KALMOR_RENDER_PROGRAM)).toLocal8Bit();
    const QByteArray design = roundSealFile().toLocal8Bit();
    const QByteArray rows = list.fileName().toLocal8Bit();
    const QByteArray out = work.filePath(QStringLiteral("out")).toLocal8Bit();
    const QByteArray threadCount = QByteArray::number(threads);
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(design.constData()),
                          const_cast<char*>("--batch"), const_cast<char*>(rows.constData()),
                          const_cast<char*>("--out-dir"), const_cast<char*>(out.constData()),
                          const_cast<char*>("--size"), const_cast<char*>("1000"),
                          const_cast<char*>("--wear"), const_cast<char*>("blur:2000"),
                          const_cast<char*>("--seed"), const_cast<char*>("1"),
                          const_cast<char*>("--threads"), const_cast<char*>(threadCount.constData()),
                          const_cast<char*>("-q"), nullptr};
    double cpu = 0, floor = 0;
    for (auto _ : bench) {
        const double floorBefore = floorFillSeconds();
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
        cpu += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
               + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        floor += std::min(floorBefore, floorFillSeconds());
        QDir(QString::fromLocal8Bit(out)).removeRecursively();
    }
    const double images = double(kRows) * double(bench.iterations());
    bench.counters["images_per_cpu_s"] = images / cpu;
    bench.counters["floorFills"] = (cpu / images) / (floor / double(bench.iterations()));
}
BENCHMARK(batchOfWornSeals)
    ->ArgNames({"threads", "tmpfs"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The round seal of the batch, rendered and worn once; null when its file
// cannot be read.
const Bitmap& wornSeal()
{
    static const Bitmap seal = [] {
        DesignDocument document;
        QString error;
        if (!readDesignFile(roundSealFile(), document, &error))
            return Bitmap();
        Bitmap image(kSide, kSide, PixelDepth::Rgb565);
        RenderState state;
        preview(document, state, image, true);
        std::mt19937 random(1);
        Colour ink = document.design.inkColor;
        wearRun(image, QPoint(kSide / 2, kSide / 2), WearKind::Blur, 2000, 3, ink, random, nullptr);
        return image;
    }();
    return seal;
}

void oneBitCopyOfAWornSeal(benchmark::State& bench)
{
    const Bitmap& seal = wornSeal();
    if (seal.isNull()) {
        bench.SkipWithError("cannot read examples/round-seal.k80");
        return;
    }
    double copying = 0, floor = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        floor += floorFillSeconds();
        bench.ResumeTiming();
        const double start = threadSeconds();
        const QImage copy = paletteCopy(seal);
        copying += threadSeconds() - start;
        if (copy.format() != QImage::Format_Mono) {
            bench.SkipWithError("the worn seal is not two colours");
            return;
        }
    }
    bench.counters["floorFills"] = copying / floor;
}
BENCHMARK(oneBitCopyOfAWornSeal)->Unit(benchmark::kMicrosecond);

// Arg: the zlib level. Qt takes PNG quality q as level (100 - q) * 9 / 91.
void pngOfAWornSeal(benchmark::State& bench)
{
    const int level = int(bench.range(0));
    const int quality = 100 - (level * 91 + 8) / 9;
    const QImage bits = paletteCopy(wornSeal());
    if (bits.isNull()) {
        bench.SkipWithError("cannot read examples/round-seal.k80");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : bench) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(quality);
        if (!writer.write(bits)) {
            bench.SkipWithError("the PNG writer failed");
            return;
        }
        bytes = encoded.size();
    }
    bench.counters["bytes"] = double(bytes);
}
BENCHMARK(pngOfAWornSeal)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond);

// The batch's own encoder, with zlib's run-length strategy, on the same
// image as pngOfAWornSeal.
void palettePngOfAWornSeal(benchmark::State& bench)
{
    const QImage bits = paletteCopy(wornSeal());
    if (bits.isNull()) {
        bench.SkipWithError("cannot read examples/round-seal.k80");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : bench) {
        const QByteArray encoded = palettePng(bits);
        if (encoded.isEmpty()) {
            bench.SkipWithError("the encoder refused the image");
            return;
        }
        bytes = encoded.size();
    }
    bench.counters["bytes"] = double(bytes);
}
BENCHMARK(palettePngOfAWornSeal)->Unit(benchmark::kMillisecond);

} // namespace
