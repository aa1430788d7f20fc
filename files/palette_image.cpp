#include "files/palette_image.h"

#include "files/file_error.h"
#include "files/png_encoding.h"
#include "files/reversed_bits.h"
#include "raster/raster_surface.h"

#include <QBuffer>
#include <QImageWriter>
#include <QList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kalmor {

namespace {

// For the 32-bit images palettePng leaves to Qt's writer, which maps PNG
// quality q to zlib level (100 - q) * 9 / 91: 89 is level 1, the fastest
// that compresses. See the measurements in bench/batch_write_bench.cpp.
constexpr int kPngQuality = 89;

QRgb widened(quint16 v)
{
    const int r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
    return qRgb(r5 << 3 | r5 >> 2, g6 << 2 | g6 >> 4, b5 << 3 | b5 >> 2);
}

const quint16* sixteenBitRow(const Bitmap& image, int y)
{
    return reinterpret_cast<const quint16*>(image.image().constScanLine(y));
}

// Packs pixels into bits, 8 a byte, the leftmost pixel in the high bit: 0
// for paper, 1 for anything else; the last byte may be part filled. True
// when a pixel is neither paper nor ink.
bool packPixels(const quint16* in, int count, quint16 paper, quint16 ink, uchar* out)
{
    unsigned stray = 0;
    for (int b = 0; b * 8 < count; ++b) {
        const int n = std::min(8, count - b * 8);
        unsigned byte = 0;
        for (int k = 0; k < n; ++k) {
            const quint16 v = in[b * 8 + k];
            byte |= unsigned(v != paper) << (7 - k);
            stray |= unsigned(v != paper) & unsigned(v != ink);
        }
        out[b] = uchar(byte);
    }
    return stray != 0;
}


// packPixels for a whole row, 16 pixels a step where the processor can
// compare 8 at once: several times faster than a pixel at a time, which
// took a third of a batch's time.
bool packRow(const quint16* in, int width, quint16 paper, quint16 ink, uchar* out)
{
    int x = 0;
    bool stray = false;
#if defined(__SSE2__)
    const __m128i paperV = _mm_set1_epi16(short(paper));
    const __m128i inkV = _mm_set1_epi16(short(ink));
    __m128i strayV = _mm_setzero_si128();
    for (; x + 16 <= width; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x + 8));
        const __m128i paperA = _mm_cmpeq_epi16(a, paperV);
        const __m128i paperB = _mm_cmpeq_epi16(b, paperV);
        const __m128i known = _mm_packs_epi16(_mm_or_si128(paperA, _mm_cmpeq_epi16(a, inkV)),
                                              _mm_or_si128(paperB, _mm_cmpeq_epi16(b, inkV)));
        strayV = _mm_or_si128(strayV, _mm_andnot_si128(known, _mm_set1_epi8(-1)));
        const unsigned ink16 = ~unsigned(_mm_movemask_epi8(_mm_packs_epi16(paperA, paperB)));
        out[x / 8] = kReversedBits[ink16 & 0xFF];
        out[x / 8 + 1] = kReversedBits[(ink16 >> 8) & 0xFF];
    }
    stray = _mm_movemask_epi8(strayV) != 0;
#endif
    if (x < width)
        stray |= packPixels(in + x, width - x, paper, ink, out + x / 8);
    return stray;
}

// Ink on paper alone, packed straight from the 16-bit rows into one bit a
// pixel; a null image as soon as a third colour turns up.
QImage oneBitCopy(const Bitmap& image)
{
    const int width = image.width();
    const int height = image.height();
    QImage out(width, height, QImage::Format_Mono);
    const qsizetype used = (width + 7) / 8;
    const quint16 paper = sixteenBitRow(image, 0)[0];
    quint16 ink = paper;  // the same until a second colour appears
    for (int y = 0; y < height; ++y) {
        const quint16* in = sixteenBitRow(image, y);
        uchar* row = out.scanLine(y);
        std::fill(row + used, row + out.bytesPerLine(), uchar(0));  // padding, for equal images
        if (!packRow(in, width, paper, ink, row))
            continue;
        if (ink != paper)
            return {};
        ink = *std::find_if(in, in + width, [paper](quint16 v) { return v != paper; });
        if (packRow(in, width, paper, ink, row))
            return {};
    }
    QList<QRgb> colours {widened(paper)};
    if (ink != paper)
        colours.push_back(widened(ink));
    out.setColorTable(colours);
    return out;
}

QImage eightBitCopy(const Bitmap& image)
{
    constexpr int kColours = 256;
    std::vector<std::int16_t> indexOf(std::size_t(1) << 16, -1);
    QList<QRgb> palette;
    const int width = image.width();
    const int height = image.height();
    QImage out(width, height, QImage::Format_Indexed8);
    for (int y = 0; y < height; ++y) {
        const quint16* in = sixteenBitRow(image, y);
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            std::int16_t& index = indexOf[in[x]];
            if (index < 0) {
                if (palette.size() == kColours)
                    return {};
                index = std::int16_t(palette.size());
                palette.push_back(widened(in[x]));
            }
            row[x] = uchar(index);
        }
    }
    out.setColorTable(palette);
    return out;
}

} // namespace

QImage paletteCopy(const Bitmap& image)
{
    if (image.depth() != PixelDepth::Rgb565 || image.isNull())
        return {};
    // Seal images are two colours as a rule: the one pass that packs them
    // costs less than counting their colours first.
    QImage bits = oneBitCopy(image);
    return bits.isNull() ? eightBitCopy(image) : bits;
}

bool writeOpaquePng(const Bitmap& image, int formSizeMm, const QString& path, FileSync sync, QString* reason)
{
    QImage png = paletteCopy(image);
    if (png.isNull())
        png = image.convertedTo(PixelDepth::Rgb32).image();
    if (formSizeMm > 0) {
        png.setDotsPerMeterX(int(std::lround(png.width() * 1000.0 / formSizeMm)));
        png.setDotsPerMeterY(int(std::lround(png.height() * 1000.0 / formSizeMm)));
    }
    // Encoded in memory first: the encoder then never meets a failing disk,
    // whose errors it would report without the cause.
    QByteArray encoded = palettePng(png);
    if (encoded.isEmpty()) {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(kPngQuality);
        errno = 0;
        if (!writer.write(png)) {
            if (reason)
                *reason = fileErrorText(writer.errorString(), errno);
            return false;
        }
    }
    return replaceFile(path, encoded, reason, sync);
}

} // namespace kalmor
