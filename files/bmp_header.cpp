/*
 * Reads and checks a BMP file's headers into a Layout that the pixel decoder then works from,
 * without reading any pixel data. readLayout checks the signature, the header size, the dimensions
 * and limits, and whether the compression suits the bit depth. It then fills the colour channels
 * for bit-field and plain 16- or 32-bit data, and the palette for 8 bits or fewer. Last, it sets
 * where the pixel data starts and ends. Each failure sets a translated message and returns false:
 * corrupt marks damaged files, and unsupported marks variants that are not handled.
 */
#include "files/bmp_codec.h"
#include "files/bmp_reader_p.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>

namespace kalmor::bmp {

namespace {

// The file header is 14 bytes, and the info header's own size field follows it, so at least 18
// bytes are needed before that field can be read.
constexpr qsizetype kFileHeaderSize = 14;

// The header sizes in use: core, two-dimensional short and full, info,
// info with bit fields, with alpha bit field, and the 108- and 124-byte ones.
bool isKnownHeaderSize(std::uint32_t size)
{
    switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        return true;
    default:
        return false;
    }
}

QString unsupported(const QString& what)
{
    return QCoreApplication::translate("kalmor::BmpCodec", "Неподдерживаемый формат BMP: %1").arg(what);
}

// Codes 3 and 4 are named apart under the 64-byte header, since that header gives them a meaning
// of its own.
QString compressionName(std::uint32_t compression, std::uint32_t headerSize)
{
    if (headerSize == 64 && compression == 3)
        return QCoreApplication::translate("kalmor::BmpCodec", "сжатие Хаффмана");
    if (headerSize == 64 && compression == 4)
        return QCoreApplication::translate("kalmor::BmpCodec", "сжатие RLE24");
    if (compression == kJpeg)
        return QCoreApplication::translate("kalmor::BmpCodec", "сжатие JPEG");
    if (compression == kPng)
        return QCoreApplication::translate("kalmor::BmpCodec", "сжатие PNG");
    return QCoreApplication::translate("kalmor::BmpCodec", "сжатие с кодом %1").arg(compression);
}

// A channel must be one run of set bits; an empty one leaves the colour undefined.
bool makeChannel(std::uint32_t mask, Channel& channel)
{
    // An empty mask fails before countr_zero, which would return 32 for it.
    if (mask == 0)
        return false;
    channel.mask = mask;
    channel.shift = std::countr_zero(mask);
    channel.bits = std::popcount(mask);
    // After the shift, a single run is all ones, so adding one gives a power of two. For example,
    // 0x07E0 gives shift 5 and 0x3F + 1 = 0x40, which passes, while 0x0500 gives 0x5 + 1 = 6,
    // which fails. The sum is 64-bit so that a full 0xFFFFFFFF mask cannot wrap.
    const std::uint64_t run = std::uint64_t(mask >> channel.shift) + 1;
    return (run & (run - 1)) == 0;
}

// 16-bit data gets 5-5-5 masks, and everything else gets 8 bits each in the low three bytes. Every
// constant is one run, so this never returns false.
bool setDefaultChannels(Layout& layout)
{
    if (layout.bitCount == 16)
        return makeChannel(0x7C00, layout.red) && makeChannel(0x03E0, layout.green) && makeChannel(0x001F, layout.blue);
    return makeChannel(0xFF0000, layout.red) && makeChannel(0xFF00, layout.green) && makeChannel(0xFF, layout.blue);
}

} // namespace

QString corrupt(const QString& what)
{
    return QCoreApplication::translate("kalmor::BmpCodec", "Файл повреждён: %1").arg(what);
}

QString indexOutsidePalette(int index, qsizetype paletteSize)
{
    return corrupt(QCoreApplication::translate("kalmor::BmpCodec", "номер цвета %1 вне палитры из %2 цветов")
                       .arg(index)
                       .arg(paletteSize));
}

bool readLayout(QByteArrayView d, Layout& layout, QString& error)
{
    // The size is checked before d[0] and d[1] are read, so a file of 0 or 1 bytes gets "not a
    // BMP" instead of reading out of range.
    if (d.size() < 2 || d[0] != 'B' || d[1] != 'M') {
        error = QCoreApplication::translate("kalmor::BmpCodec", "Это не файл BMP");
        return false;
    }
    const QString headerEnd =
        corrupt(QCoreApplication::translate("kalmor::BmpCodec", "неожиданный конец данных в заголовке"));
    if (d.size() < kFileHeaderSize + 4) {
        error = headerEnd;
        return false;
    }
    // The file header holds the declared file size at byte 2 and the pixel data offset at byte 10.
    layout.declaredFileSize = u32(d, 2);
    const std::uint32_t offset = u32(d, 10);
    const std::uint32_t headerSize = u32(d, 14);
    if (!isKnownHeaderSize(headerSize)) {
        error = unsupported(QCoreApplication::translate("kalmor::BmpCodec", "заголовок длиной %1 байт")
                                .arg(headerSize));
        return false;
    }
    if (d.size() < kFileHeaderSize + qsizetype(headerSize)) {
        error = headerEnd;
        return false;
    }
    const qsizetype h = kFileHeaderSize;  // the header starts here
    long long width, height;
    int planes;
    std::uint32_t imageSize = 0, coloursUsed = 0;
    // The 12-byte core header stores unsigned 16-bit sides, so its height is never negative and
    // its pictures are never top-down. The other headers store signed 32-bit sides.
    if (headerSize == 12) {
        width = u16(d, h + 4);
        height = u16(d, h + 6);
        planes = u16(d, h + 8);
        layout.bitCount = u16(d, h + 10);
    } else {
        width = i32(d, h + 4);
        height = i32(d, h + 8);
        planes = u16(d, h + 12);
        layout.bitCount = u16(d, h + 14);
        // Headers shorter than 40 bytes (12 and 16) stop at the bit count, so no compression,
        // image size or colour count is read from them.
        if (headerSize >= 40) {
            layout.compression = u32(d, h + 16);
            imageSize = u32(d, h + 20);
            coloursUsed = u32(d, h + 32);
            // A pixel far wider than tall (or the reverse) marks a broken header.
            const std::int32_t xDensity = i32(d, h + 24), yDensity = i32(d, h + 28);
            // This uses integer division: densities of 10000 and 99 fail because 100 > 99, while
            // 10000 and 100 pass. Zero or negative densities skip the test.
            if (xDensity > 0 && yDensity > 0
                && std::max(xDensity, yDensity) / 100 > std::min(xDensity, yDensity)) {
                error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "недопустимое разрешение %1 × %2 точек на метр")
                                    .arg(xDensity)
                                    .arg(yDensity));
                return false;
            }
        }
    }

    if (planes != 1) {
        error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "число плоскостей %1 вместо 1")
                            .arg(planes));
        return false;
    }
    // A negative height marks top-down rows. The height is a long long, so the magnitude of
    // INT32_MIN fits after llabs.
    layout.topDown = height < 0;
    height = std::llabs(height);
    if (width <= 0 || height == 0) {
        error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "недопустимые размеры изображения %1 × %2")
                            .arg(width)
                            .arg(height));
        return false;
    }
    // The product is taken in long long and cannot overflow: 30000 × 30000 passes the side limit,
    // but its 900 million pixels exceed the 100 million cap.
    if (width > kBmpMaxSide || height > kBmpMaxSide || width * height > kBmpMaxPixels) {
        error = QCoreApplication::translate("kalmor::BmpCodec", "Изображение слишком велико: %1 × %2 точек")
                    .arg(width)
                    .arg(height);
        return false;
    }
    layout.width = int(width);
    layout.height = int(height);

    const int bits = layout.bitCount;
    const std::uint32_t c = layout.compression;
    // Sizes 16 and 64 are the two-dimensional headers, whose compression codes 3 and 4 differ from
    // the others.
    const bool os2 = headerSize == 16 || headerSize == 64;
    // Embedded JPEG or PNG data and the two-dimensional header's own schemes are
    // named first: their bit count is meaningless.
    if (c == kJpeg || c == kPng || (os2 && (c == 3 || c == 4))) {
        error = unsupported(compressionName(c, headerSize));
        return false;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        error = unsupported(QCoreApplication::translate("kalmor::BmpCodec", "%1 бит на точку").arg(bits));
        return false;
    }
    // Only these pairs are accepted: uncompressed at any listed depth, RLE8 with 8 bits only, RLE4
    // with 4 bits only, and bit fields with 16 or 32 bits outside the two-dimensional headers.
    const bool fits = c == kRgb || (c == kRle8 && bits == 8) || (c == kRle4 && bits == 4)
                      || (!os2 && (c == kBitFields || c == kAlphaBitFields) && (bits == 16 || bits == 32));
    if (!fits) {
        // A known code on the wrong depth is reported as damage; any other code is reported as an
        // unsupported format.
        error = c == kRle8 || c == kRle4 || c == kBitFields || c == kAlphaBitFields
                    ? corrupt(QCoreApplication::translate("kalmor::BmpCodec",
                                                          "сжатие с кодом %1 не подходит к глубине цвета %2 бит на точку")
                                  .arg(c)
                                  .arg(bits))
                    : unsupported(compressionName(c, headerSize));
        return false;
    }
    // RLE rows are walked bottom-up, so a negative height with RLE is refused.
    if (layout.topDown && (c == kRle8 || c == kRle4)) {
        error = corrupt(
            QCoreApplication::translate("kalmor::BmpCodec", "сжатое изображение не может храниться сверху вниз"));
        return false;
    }

    // Bit fields live inside the larger headers, or follow the 40-byte one.
    qsizetype paletteStart = h + headerSize;
    // The masks are read at h + 40 in both cases: inside the larger headers, just past their
    // 40-byte part, or right after a 40-byte header. In the second case the palette start moves
    // past 3 masks, or 4 with alpha, and the file must still hold them.
    if (c == kBitFields || c == kAlphaBitFields) {
        qsizetype masksAt = h + 40;
        if (headerSize == 40) {
            paletteStart += c == kAlphaBitFields ? 16 : 12;
            if (d.size() < paletteStart) {
                error = headerEnd;
                return false;
            }
        }
        if (!makeChannel(u32(d, masksAt), layout.red) || !makeChannel(u32(d, masksAt + 4), layout.green)
            || !makeChannel(u32(d, masksAt + 8), layout.blue)) {
            error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "недопустимые цветовые маски"));
            return false;
        }
    } else if (bits == 16 || bits == 32) {
        setDefaultChannels(layout);
    }

    // Entries are 3 bytes in the core header and 4 in the others, stored blue, green, red, as read
    // below.
    if (bits <= 8) {
        // The core header has no colour count: its palette fills the space up to the pixels.
        const qsizetype entrySize = headerSize == 12 ? 3 : 4;
        const qsizetype full = qsizetype(1) << bits;
        // A colour count of 0 means the full 2^bits. For the core header the count comes from the
        // gap before the pixels: an 8-bit file with offset 74 has (74 − 26) / 3 = 16 entries.
        qsizetype count = coloursUsed == 0 ? full : qsizetype(coloursUsed);
        if (headerSize == 12 && offset > paletteStart)
            count = std::min(full, (qsizetype(offset) - paletteStart) / entrySize);
        // The declared count is checked against the file before it is clamped, so a count the file
        // cannot hold is refused even when it exceeds 2^bits.
        if (count > (d.size() - paletteStart) / entrySize) {
            error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "неожиданный конец данных в палитре"));
            return false;
        }
        count = std::min(count, full);  // entries beyond the index range are never used
        // A count of 0 can only come from a core header whose gap before the pixels holds less
        // than one entry.
        if (count == 0) {
            error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "пустая палитра"));
            return false;
        }
        layout.palette.reserve(size_t(count));
        for (qsizetype i = 0; i < count; ++i) {
            const char* e = d.data() + paletteStart + i * entrySize;
            layout.palette.push_back(rgb(uchar(e[2]), uchar(e[1]), uchar(e[0])));
        }
        paletteStart += count * entrySize;
    }

    // An offset of 0 puts the pixels right after the palette or masks. An offset equal to the file
    // size passes here, and the pixel check then finds the rows missing.
    layout.pixelOffset = offset == 0 ? paletteStart : qsizetype(offset);
    if (layout.pixelOffset > d.size()) {
        error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "начало изображения за концом файла"));
        return false;
    }
    layout.declaredImageSize = imageSize;
    layout.pixelEnd = d.size();
    // For RLE, a nonzero image size limits the stream, so bytes after it are not read as runs.
    // Uncompressed data, and RLE with size 0, run to the end of the file.
    if (imageSize != 0 && (c == kRle8 || c == kRle4))
        layout.pixelEnd = std::min<qint64>(d.size(), layout.pixelOffset + qint64(imageSize));
    return true;
}

} // namespace kalmor::bmp
