// Speed of reading pictures: a one-bit picture of a few megabytes, a large
// RLE picture that is mostly white, and the slowest refusal of a design file,
// whose pictures each claim a million pixels by one end mark until the file's
// allowance runs out. Reading must stay far inside a second per megabyte.

#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "files/design_file_layout.h"
#include "model/design_document.h"

#include <benchmark/benchmark.h>

#include <QtEndian>

#include <algorithm>

namespace {

using namespace kalmor;

void oneBitPicture(benchmark::State& bench)
{
    // 8000 × 5000 pixels: 5 MB of data.
    Bitmap mask(8000, 5000, PixelDepth::Mono1);
    for (int y = 0; y < mask.height(); y += 7)
        for (int x = y % 13; x < mask.width(); x += 13)
            mask.setPixel(x, y, 0);
    const QByteArray file = encodeBmp(mask);
    for (auto _ : bench)
        benchmark::DoNotOptimize(decodeBmp(file, nullptr));
    bench.SetBytesProcessed(bench.iterations() * file.size());
}
BENCHMARK(oneBitPicture)->Unit(benchmark::kMillisecond);

// An RLE8 file with the palette {white, black}.
QByteArray rle8(int width, int height, const QByteArray& pixels)
{
    QByteArray b(14 + 40 + 8, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian(quint32(b.size() + pixels.size()), b.data() + 2);
    qToLittleEndian(quint32(b.size()), b.data() + 10);
    qToLittleEndian(quint32(40), b.data() + 14);
    qToLittleEndian(qint32(width), b.data() + 18);
    qToLittleEndian(qint32(height), b.data() + 22);
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(quint16(8), b.data() + 28);
    qToLittleEndian(quint32(1), b.data() + 30);
    qToLittleEndian(quint32(2), b.data() + 46);
    qToLittleEndian(quint32(0xFFFFFF), b.data() + 54);
    return b + pixels;
}

void mostlyWhiteRlePicture(benchmark::State& bench)
{
    // 4000 × 3000 white in runs of 255 with one black pixel a row.
    const int width = 4000, height = 3000;
    QByteArray runs;
    for (int row = 0; row < height; ++row) {
        const int ink = row % width;
        for (int x = 0; x < width;) {
            const int n = x == ink ? 1 : std::min({255, width - x, x < ink ? ink - x : width - x});
            runs += char(n);
            runs += char(x == ink ? 1 : 0);
            x += n;
        }
        runs += QByteArray::fromHex("0000");
    }
    const QByteArray file = rle8(width, height, runs + QByteArray::fromHex("0001"));
    for (auto _ : bench)
        benchmark::DoNotOptimize(decodeBmp(file, nullptr));
    bench.SetBytesProcessed(bench.iterations() * file.size());
}
BENCHMARK(mostlyWhiteRlePicture)->Unit(benchmark::kMillisecond);

void designOfMillionPixelClaims(benchmark::State& bench)
{
    // The start-up design with every picture block a 1024 × 1024 RLE picture
    // that is one end mark.
    const QByteArray design = encodeDesign(startupDocument(), nullptr);
    const QByteArray claim = rle8(1024, 1024, QByteArray::fromHex("0001"));
    auto int32At = [&design](qsizetype at) { return qFromLittleEndian<qint32>(design.constData() + at); };
    qsizetype at = 4 + qsizetype(int32At(0) + k80::kExtraSegmentRecords) * k80::kSegmentRecordBytes;
    QByteArray file = design.first(at);
    for (int b = 0; b < k80::kPictureBlockCount; ++b) {
        QByteArray length(4, '\0');
        qToLittleEndian(qint32(claim.size()), length.data());
        file += length + claim;
        at += 4 + int32At(at);
    }
    file += design.mid(at);
    if (decodeDesign(file, startupDocument(), nullptr)) {
        bench.SkipWithError("the pictures fitted the file's allowance");
        return;
    }
    const DesignDocument current = startupDocument();
    for (auto _ : bench)
        benchmark::DoNotOptimize(decodeDesign(file, current, nullptr));
    bench.SetBytesProcessed(bench.iterations() * file.size());
}
BENCHMARK(designOfMillionPixelClaims)->Unit(benchmark::kMillisecond);

} // namespace
