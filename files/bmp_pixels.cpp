#include "files/bmp_reader_p.h"

#include "raster/raster_pixels.h"

#include <QCoreApplication>

#include <algorithm>

namespace kalmor::bmp {

using raster::Stored;

namespace {

// What RLE data may claim. A run draws at most 255 pixels from two bytes, so a
// picture drawn with runs stays under 128 pixels a byte; a stream that claims
// more skips pixels (early line ends, moves, an early end mark) and gets them
// only within a small picture. Without this a few bytes could ask for the
// largest picture the header allows.
constexpr long long kRlePixelsPerByte = 128;
constexpr long long kRleFreePixels = 1 << 20;

// Palette entries as the bitmap stores them, so indexed rows copy stored values.
std::vector<Stored> storedPalette(const Layout& layout, PixelDepth depth)
{
    std::vector<Stored> out;
    for (Colour c : layout.palette)
        out.push_back(raster::encode(depth, c));
    return out;
}

int targetRow(const Layout& layout, long long fileRow)
{
    return int(layout.topDown ? fileRow : layout.height - 1 - fileRow);
}

qsizetype uncompressedRowBytes(const Layout& layout)
{
    return ((qsizetype(layout.width) * layout.bitCount + 31) / 32) * 4;
}

QString unexpectedEnd()
{
    return corrupt(QCoreApplication::translate("kalmor::BmpCodec", "неожиданный конец данных в изображении"));
}

bool decodeUncompressed(QByteArrayView d, const Layout& layout, Bitmap& bitmap, QString& error)
{
    const int bits = layout.bitCount;
    const qsizetype rowBytes = uncompressedRowBytes(layout);
    const std::vector<Stored> palette = storedPalette(layout, bitmap.depth());
    const bool rawRgb565 = bitmap.depth() == PixelDepth::Rgb565;

    return raster::withPixels(bitmap.depth(), [&](auto px) {
        for (int r = 0; r < layout.height; ++r) {
            const uchar* in = reinterpret_cast<const uchar*>(d.data() + layout.pixelOffset + r * rowBytes);
            uchar* out = bitmap.image().scanLine(targetRow(layout, r));
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const unsigned mask = (1u << bits) - 1;
                for (int x = 0; x < layout.width; ++x) {
                    const int shift = 8 - bits * (x % perByte + 1);
                    const unsigned index = (in[x / perByte] >> shift) & mask;
                    if (index >= palette.size()) {
                        error = indexOutsidePalette(int(index), qsizetype(palette.size()));
                        return false;
                    }
                    px.set(out, x, palette[index]);
                }
            } else if (bits == 24) {
                for (int x = 0; x < layout.width; ++x) {
                    const uchar* p = in + 3 * x;
                    px.set(out, x, px.encode(rgb(p[2], p[1], p[0])));
                }
            } else {
                for (int x = 0; x < layout.width; ++x) {
                    const std::uint32_t v = bits == 16 ? qFromLittleEndian<quint16>(in + 2 * x)
                                                       : qFromLittleEndian<quint32>(in + 4 * x);
                    // 5-6-5 data is what the 16-bit bitmap stores: keep its bits as they are.
                    if (rawRgb565)
                        px.set(out, x, v);
                    else
                        px.set(out, x, px.encode(rgb(layout.red.value(v), layout.green.value(v), layout.blue.value(v))));
                }
            }
        }
        return true;
    });
}

// RLE8 and RLE4: pairs of (count, value) runs, and escapes after a zero count:
// 0 end of line, 1 end of bitmap, 2 move by (dx, dy), 3.. a literal run padded
// to a 16-bit boundary. Rows go bottom-up. A run that would leave its row or
// the bitmap, or names an index outside the palette, is refused rather than
// clipped: such files are broken. So is a stream that stops without its end
// mark before reaching the end of the picture: it was cut off. Every run is
// checked before draw(row, x, count, nth) gets it, nth(i) giving the palette
// index of its i-th pixel. Returns the bytes the stream took, or -1.
template <class Draw>
qsizetype walkRle(QByteArrayView d, const Layout& layout, QString& error, Draw draw)
{
    const bool four = layout.compression == kRle4;
    const unsigned colours = unsigned(layout.palette.size());
    const uchar* data = reinterpret_cast<const uchar*>(d.data());
    qsizetype p = layout.pixelOffset;
    const qsizetype end = layout.pixelEnd;
    long long x = 0, row = 0;
    auto broken = [&error] {
        error = corrupt(QCoreApplication::translate("kalmor::BmpCodec", "ошибка в сжатых данных"));
        return -1;
    };
    auto outsidePalette = [&](unsigned index) {
        error = indexOutsidePalette(int(index), qsizetype(colours));
        return -1;
    };

    while (p + 2 <= end) {
        const unsigned count = data[p], value = data[p + 1];
        p += 2;
        if (count > 0) {
            if (row >= layout.height || x + count > layout.width)
                return broken();
            const unsigned first = four ? value >> 4 : value, second = four ? value & 15u : value;
            if (first >= colours)
                return outsidePalette(first);
            if (count > 1 && second >= colours)
                return outsidePalette(second);
            draw(row, x, count, [&](long long i) { return i % 2 == 0 ? first : second; });
            x += count;
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return p - layout.pixelOffset;
        } else if (value == 2) {
            if (p + 2 > end)
                return broken();
            x += data[p];
            row += data[p + 1];
            p += 2;
            if (x > layout.width || row > layout.height)
                return broken();
        } else {
            const qsizetype bytes = four ? (value + 1) / 2 : value;
            if (p + bytes > end) {
                error = unexpectedEnd();
                return -1;
            }
            if (row >= layout.height || x + value > layout.width)
                return broken();
            const uchar* literal = data + p;
            auto nth = [four, literal](long long i) {
                return four ? unsigned(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 15) : unsigned(literal[i]);
            };
            for (unsigned i = 0; i < value; ++i)
                if (nth(i) >= colours)
                    return outsidePalette(nth(i));
            draw(row, x, value, nth);
            x += value;
            p += bytes + (bytes & 1);
        }
    }
    // Some writers leave out the end mark after the last row; that row must be there.
    const bool reachedTheEnd = row >= layout.height || (row == layout.height - 1 && x == layout.width);
    if (!reachedTheEnd) {
        error = unexpectedEnd();
        return -1;
    }
    return p - layout.pixelOffset;
}

bool checkRle(QByteArrayView d, const Layout& layout, QString& error)
{
    const qsizetype used = walkRle(d, layout, error, [](long long, long long, long long, auto) {});
    if (used < 0)
        return false;
    if (qint64(layout.width) * layout.height > std::max(kRleFreePixels, kRlePixelsPerByte * used)) {
        error = corrupt(QCoreApplication::translate("kalmor::BmpCodec",
                                                    "рисунок %1 × %2 точек больше, чем описывают его данные")
                            .arg(layout.width)
                            .arg(layout.height));
        return false;
    }
    return true;
}

// Pixels that no run reaches take palette entry 0.
void decodeRle(QByteArrayView d, const Layout& layout, Bitmap& bitmap)
{
    const std::vector<Stored> palette = storedPalette(layout, bitmap.depth());
    bitmap.fill(layout.palette.front());
    raster::withPixels(bitmap.depth(), [&](auto px) {
        QString unused;
        walkRle(d, layout, unused, [&](long long row, long long x, long long count, auto nth) {
            uchar* out = bitmap.image().scanLine(targetRow(layout, row));
            for (long long i = 0; i < count; ++i)
                px.set(out, int(x + i), palette[nth(i)]);
        });
    });
}

bool isRle(const Layout& layout)
{
    return layout.compression == kRle8 || layout.compression == kRle4;
}

} // namespace

bool checkPixels(QByteArrayView d, const Layout& layout, QString& error)
{
    if (isRle(layout))
        return checkRle(d, layout, error);
    // Every row must be there, so the picture is never larger than its data.
    if (uncompressedRowBytes(layout) * layout.height > d.size() - layout.pixelOffset) {
        error = unexpectedEnd();
        return false;
    }
    return true;
}

bool decodePixels(QByteArrayView d, const Layout& layout, Bitmap& bitmap, QString& error)
{
    if (!isRle(layout))
        return decodeUncompressed(d, layout, bitmap, error);
    decodeRle(d, layout, bitmap);
    return true;
}

} // namespace kalmor::bmp
