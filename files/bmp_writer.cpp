#include "files/bmp_codec.h"

#include "files/whole_file.h"
#include "raster/raster_pixels.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

namespace kalmor {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

// saveBmp hands the file its rows this many bytes at a time (at least one
// row): few writes, and no copy of the whole image in memory.
constexpr qint64 kWriteChunkBytes = qint64(1) << 20;

void put16(char* at, quint16 v) { qToLittleEndian(v, at); }
void put32(char* at, quint32 v) { qToLittleEndian(v, at); }

// Where the parts of the file of a bitmap lie.
struct BmpLayout {
    int bits = 0;
    qint64 rowBytes = 0;   // padded to 4 bytes
    qint64 offset = 0;     // of the first row: headers, then palette or bit fields
    qint64 imageSize = 0;  // all rows
};

// Nothing for a null bitmap or one beyond what the header's 32-bit sizes can say.
std::optional<BmpLayout> layoutOf(const Bitmap& bitmap)
{
    if (bitmap.isNull())
        return std::nullopt;
    const PixelDepth depth = bitmap.depth();
    BmpLayout layout;
    layout.bits = depth == PixelDepth::Mono1 ? 1 : depth == PixelDepth::Rgb565 ? 16 : 24;
    const int extra = depth == PixelDepth::Mono1 ? 2 * 4 : depth == PixelDepth::Rgb565 ? 3 * 4 : 0;
    layout.rowBytes = ((qint64(bitmap.width()) * layout.bits + 31) / 32) * 4;
    layout.offset = kFileHeaderSize + kInfoHeaderSize + extra;
    layout.imageSize = layout.rowBytes * bitmap.height();
    if (layout.offset + layout.imageSize > 0xFFFFFFFFLL)
        return std::nullopt;
    return layout;
}

// The layout.offset bytes before the first row.
void writeHeaders(const Bitmap& bitmap, const BmpLayout& layout, char* d)
{
    const PixelDepth depth = bitmap.depth();
    std::memset(d, 0, size_t(layout.offset));
    d[0] = 'B';
    d[1] = 'M';
    put32(d + 2, quint32(layout.offset + layout.imageSize));
    put32(d + 10, quint32(layout.offset));
    char* info = d + kFileHeaderSize;
    put32(info, kInfoHeaderSize);
    put32(info + 4, quint32(bitmap.width()));
    put32(info + 8, quint32(bitmap.height()));  // positive: bottom-up
    put16(info + 12, 1);
    put16(info + 14, quint16(layout.bits));
    put32(info + 16, depth == PixelDepth::Rgb565 ? 3 : 0);  // bit fields for 5-6-5
    put32(info + 20, quint32(layout.imageSize));
    char* after = info + kInfoHeaderSize;
    if (depth == PixelDepth::Mono1) {
        put32(after, 0x00000000);
        put32(after + 4, 0x00FFFFFF);
    } else if (depth == PixelDepth::Rgb565) {
        put32(after, 0xF800);
        put32(after + 4, 0x07E0);
        put32(after + 8, 0x001F);
    }
}

// Row y of the bitmap as the file holds it, padding cleared: layout.rowBytes
// bytes. A mask copies the bitmap's bytes, since both keep the leftmost pixel
// in the top bit and index 0 for black; bits past the right edge are cleared.
void writeRow(const Bitmap& bitmap, const BmpLayout& layout, int y, char* row)
{
    const int w = bitmap.width();
    const uchar* line = bitmap.image().constScanLine(y);
    qint64 used = 0;
    switch (bitmap.depth()) {
    case PixelDepth::Mono1: {
        const int full = w / 8, rest = w % 8;
        std::memcpy(row, line, size_t(full));
        used = full;
        if (rest)
            row[used++] = char(line[full] & uchar(0xFF00 >> rest));
        break;
    }
    case PixelDepth::Rgb565:
        // The stored bits as they are, so a 16-bit bitmap reads back identical.
        qToLittleEndian<quint16>(line, w, row);
        used = 2 * qint64(w);
        break;
    case PixelDepth::Rgb32:
        for (int x = 0; x < w; ++x) {
            const raster::Stored v = raster::Rgb32Pixels::get(line, x);  // 0xFFRRGGBB
            row[3 * x] = char(v);
            row[3 * x + 1] = char(v >> 8);
            row[3 * x + 2] = char(v >> 16);
        }
        used = 3 * qint64(w);
        break;
    }
    std::memset(row + used, 0, size_t(layout.rowBytes - used));
}

} // namespace

QByteArray encodeBmp(const Bitmap& bitmap)
{
    const std::optional<BmpLayout> layout = layoutOf(bitmap);
    if (!layout)
        return {};
    QByteArray out(qsizetype(layout->offset + layout->imageSize), Qt::Uninitialized);
    char* d = out.data();
    writeHeaders(bitmap, *layout, d);
    const int h = bitmap.height();
    for (int y = 0; y < h; ++y)
        writeRow(bitmap, *layout, y, d + layout->offset + qint64(h - 1 - y) * layout->rowBytes);
    return out;
}

bool saveBmp(const Bitmap& bitmap, const QString& path, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (bitmap.isNull())
        return fail(QCoreApplication::translate("kalmor::BmpCodec", "Нет изображения для сохранения"));
    const std::optional<BmpLayout> layout = layoutOf(bitmap);
    if (!layout)
        return fail(QCoreApplication::translate("kalmor::BmpCodec", "Изображение слишком велико для файла BMP"));

    // The bytes of encodeBmp: the headers, then the rows bottom up, a chunk
    // of them at a time.
    auto write = [&](const PutBytes& put) {
        QByteArray headers(qsizetype(layout->offset), Qt::Uninitialized);
        writeHeaders(bitmap, *layout, headers.data());
        if (!put(headers))
            return false;
        const qint64 rowsPerChunk = std::max<qint64>(1, kWriteChunkBytes / layout->rowBytes);
        QByteArray chunk(qsizetype(rowsPerChunk * layout->rowBytes), Qt::Uninitialized);
        for (int y = bitmap.height(); y > 0;) {
            qint64 filled = 0;
            for (; y > 0 && filled < chunk.size(); filled += layout->rowBytes)
                writeRow(bitmap, *layout, --y, chunk.data() + filled);
            if (!put(QByteArrayView(chunk.constData(), qsizetype(filled))))
                return false;
        }
        return true;
    };
    QString reason;
    if (!replaceFileInParts(path, write, &reason))
        return fail(QCoreApplication::translate("kalmor::BmpCodec", "Не удалось записать файл: %1").arg(reason));
    return true;
}

} // namespace kalmor
