#include "files/bmp_reader_p.h"

#include "raster/raster_pixels.h"

namespace kalmor::bmp {

using raster::Stored;

namespace {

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

} // namespace

bool decodeUncompressed(QByteArrayView d, const Layout& layout, Bitmap& bitmap, QString& error)
{
    const int bits = layout.bitCount;
    const qsizetype rowBytes = ((qsizetype(layout.width) * bits + 31) / 32) * 4;
    if (rowBytes * layout.height > d.size() - layout.pixelOffset) {
        error = corrupt(QStringLiteral("неожиданный конец данных в изображении"));
        return false;
    }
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
// the bitmap is refused rather than clipped: such files are broken.
bool decodeRle(QByteArrayView d, const Layout& layout, Bitmap& bitmap, QString& error)
{
    const bool four = layout.compression == kRle4;
    const std::vector<Stored> palette = storedPalette(layout, bitmap.depth());
    const uchar* data = reinterpret_cast<const uchar*>(d.data());
    qsizetype p = layout.pixelOffset;
    const qsizetype end = layout.pixelEnd;
    long long x = 0, row = 0;
    const QString broken = corrupt(QStringLiteral("ошибка в сжатых данных"));

    bitmap.fill(layout.palette.front());
    return raster::withPixels(bitmap.depth(), [&](auto px) {
        // Puts count pixels from x on; nth(i) gives the palette index of the i-th.
        auto put = [&](long long count, auto nth) {
            if (row >= layout.height || x + count > layout.width) {
                error = broken;
                return false;
            }
            uchar* out = bitmap.image().scanLine(targetRow(layout, row));
            for (long long i = 0; i < count; ++i) {
                const unsigned index = nth(i);
                if (index >= palette.size()) {
                    error = indexOutsidePalette(int(index), qsizetype(palette.size()));
                    return false;
                }
                px.set(out, int(x + i), palette[index]);
            }
            x += count;
            return true;
        };
        while (p + 2 <= end) {
            const unsigned count = data[p], value = data[p + 1];
            p += 2;
            if (count > 0) {
                const bool ok = put(count, [&](long long i) {
                    return four ? (i % 2 == 0 ? value >> 4 : value & 15u) : value;
                });
                if (!ok)
                    return false;
            } else if (value == 0) {
                x = 0;
                ++row;
            } else if (value == 1) {
                return true;
            } else if (value == 2) {
                if (p + 2 > end) {
                    error = broken;
                    return false;
                }
                x += data[p];
                row += data[p + 1];
                p += 2;
                if (x > layout.width || row > layout.height) {
                    error = broken;
                    return false;
                }
            } else {
                const qsizetype bytes = four ? (value + 1) / 2 : value;
                if (p + bytes > end) {
                    error = corrupt(QStringLiteral("неожиданный конец данных в изображении"));
                    return false;
                }
                const uchar* literal = data + p;
                const bool ok = put(value, [&](long long i) {
                    return four ? unsigned(i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 15) : unsigned(literal[i]);
                });
                if (!ok)
                    return false;
                p += bytes + (bytes & 1);
            }
        }
        return true;  // data ended without its end mark: keep what it drew
    });
}

} // namespace kalmor::bmp
