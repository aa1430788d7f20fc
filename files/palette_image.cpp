#include "files/palette_image.h"

#include "raster/raster_surface.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kalmor {

namespace {

// Ink on paper alone: one bit a pixel, an eighth of the bytes to compress.
QImage packedToOneBit(const QImage& indexed)
{
    QImage out(indexed.size(), QImage::Format_Mono);
    out.setColorTable(indexed.colorTable());
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* in = indexed.constScanLine(y);
        uchar* row = out.scanLine(y);
        std::fill_n(row, out.bytesPerLine(), uchar(0));
        for (int x = 0; x < indexed.width(); ++x)
            row[x >> 3] |= uchar(in[x] << (7 - (x & 7)));
    }
    return out;
}

} // namespace

QImage paletteCopy(const Bitmap& image)
{
    if (image.depth() != PixelDepth::Rgb565 || image.isNull())
        return {};
    constexpr int kColours = 256;
    std::vector<std::int16_t> indexOf(std::size_t(1) << 16, -1);
    QList<QRgb> palette;
    const int width = image.width();
    const int height = image.height();
    QImage out(width, height, QImage::Format_Indexed8);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const quint16*>(image.image().constScanLine(y));
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            std::int16_t& index = indexOf[in[x]];
            if (index < 0) {
                if (palette.size() == kColours)
                    return {};
                const int v = in[x];
                const int r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
                index = std::int16_t(palette.size());
                palette.push_back(qRgb(r5 << 3 | r5 >> 2, g6 << 2 | g6 >> 4, b5 << 3 | b5 >> 2));
            }
            row[x] = uchar(index);
        }
    }
    out.setColorTable(palette);
    return palette.size() <= 2 ? packedToOneBit(out) : out;
}

} // namespace kalmor
