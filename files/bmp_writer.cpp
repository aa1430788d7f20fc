#include "files/bmp_codec.h"

#include "files/whole_file.h"
#include "raster/raster_pixels.h"

#include <QtEndian>

#include <cstring>

namespace kalmor {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void put16(char* at, quint16 v) { qToLittleEndian(v, at); }
void put32(char* at, quint32 v) { qToLittleEndian(v, at); }

// Rows of a mask copy the bitmap's bytes: both keep the leftmost pixel in the
// top bit and index 0 for black. Bits past the right edge are cleared.
void writeMaskRow(const uchar* line, int width, char* out)
{
    const int full = width / 8, rest = width % 8;
    std::memcpy(out, line, size_t(full));
    if (rest)
        out[full] = char(line[full] & uchar(0xFF00 >> rest));
}

} // namespace

QByteArray encodeBmp(const Bitmap& bitmap)
{
    if (bitmap.isNull())
        return {};
    const int w = bitmap.width(), h = bitmap.height();
    const PixelDepth depth = bitmap.depth();
    const int bits = depth == PixelDepth::Mono1 ? 1 : depth == PixelDepth::Rgb565 ? 16 : 24;
    const int extra = depth == PixelDepth::Mono1 ? 2 * 4 : depth == PixelDepth::Rgb565 ? 3 * 4 : 0;  // palette or fields
    const qint64 rowBytes = ((qint64(w) * bits + 31) / 32) * 4;
    const qint64 offset = kFileHeaderSize + kInfoHeaderSize + extra;
    const qint64 imageSize = rowBytes * h;
    if (offset + imageSize > 0xFFFFFFFFLL)
        return {};  // beyond what the header's 32-bit sizes can say

    QByteArray out(qsizetype(offset + imageSize), '\0');
    char* d = out.data();
    d[0] = 'B';
    d[1] = 'M';
    put32(d + 2, quint32(offset + imageSize));
    put32(d + 10, quint32(offset));
    char* info = d + kFileHeaderSize;
    put32(info, kInfoHeaderSize);
    put32(info + 4, quint32(w));
    put32(info + 8, quint32(h));  // positive: bottom-up
    put16(info + 12, 1);
    put16(info + 14, quint16(bits));
    put32(info + 16, depth == PixelDepth::Rgb565 ? 3 : 0);  // bit fields for 5-6-5
    put32(info + 20, quint32(imageSize));
    char* after = info + kInfoHeaderSize;
    if (depth == PixelDepth::Mono1) {
        put32(after, 0x00000000);
        put32(after + 4, 0x00FFFFFF);
    } else if (depth == PixelDepth::Rgb565) {
        put32(after, 0xF800);
        put32(after + 4, 0x07E0);
        put32(after + 8, 0x001F);
    }

    const QImage& image = bitmap.image();
    for (int y = 0; y < h; ++y) {
        const uchar* line = image.constScanLine(y);
        char* row = d + offset + qint64(h - 1 - y) * rowBytes;
        if (depth == PixelDepth::Mono1) {
            writeMaskRow(line, w, row);
        } else if (depth == PixelDepth::Rgb565) {
            for (int x = 0; x < w; ++x)
                put16(row + 2 * x, quint16(raster::Rgb565Pixels::get(line, x)));
        } else {
            for (int x = 0; x < w; ++x) {
                const raster::Stored v = raster::Rgb32Pixels::get(line, x);  // 0xFFRRGGBB
                row[3 * x] = char(v);
                row[3 * x + 1] = char(v >> 8);
                row[3 * x + 2] = char(v >> 16);
            }
        }
    }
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
        return fail(QStringLiteral("Нет изображения для сохранения"));
    const QByteArray bytes = encodeBmp(bitmap);
    if (bytes.isEmpty())
        return fail(QStringLiteral("Изображение слишком велико для файла BMP"));
    QString reason;
    if (!replaceFile(path, bytes, &reason))
        return fail(QStringLiteral("Не удалось записать файл: ") + reason);
    return true;
}

} // namespace kalmor
