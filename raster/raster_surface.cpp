/*
 * Creates, adopts, reads, writes, fills and converts bitmaps of the three depths, plus a clipped
 * row fill for the raster drawing code. Each bitmap keeps its depth beside a QImage whose format
 * follows from that depth. Mono images always carry a two-entry table with index 0 black and 1
 * white, so the stored 0/1 of MonoPixels means the same colour in every mask. Per-pixel work goes
 * through withPixels, so loops are specialised by depth.
 */
#include "raster/raster_surface.h"

#include "raster/huge_page_image.h"
#include "raster/raster_pixels.h"

namespace kalmor {

using namespace raster;

namespace {

// Rgb32, and any value outside the enum, fall through to RGB32.
QImage::Format formatOf(PixelDepth depth)
{
    switch (depth) {
    case PixelDepth::Mono1:
        return QImage::Format_Mono;
    case PixelDepth::Rgb565:
        return QImage::Format_RGB16;
    case PixelDepth::Rgb32:
        break;
    }
    return QImage::Format_RGB32;
}

const QList<QRgb>& monoColourTable()
{
    static const QList<QRgb> table{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    return table;
}

Colour colourOf(QRgb q) { return rgb(qRed(q), qGreen(q), qBlue(q)); }

// A mask with index 0 black and 1 white, whatever table the image came with.
QImage normalisedMask(const QImage& image)
{
    // Each table entry is classed black or white by MonoPixels::encode; with table {white, black}
    // the indices are {1, 0}, so the pixels are inverted; if both entries class alike, every pixel
    // takes that index. A table of fewer than two entries keeps the defaults 0 and 1.
    QImage mask = image.convertToFormat(QImage::Format_Mono);
    const QList<QRgb> table = mask.colorTable();
    Stored index[2] = {0, 1};
    for (int i = 0; i < 2; ++i) {
        if (i < table.size())
            index[i] = MonoPixels::encode(colourOf(table[i]));
    }
    if (index[0] == 1 && index[1] == 0)
        mask.invertPixels();
    else if (index[0] == index[1])
        mask.fill(uint(index[0]));
    mask.setColorTable(monoColourTable());
    return mask;
}

} // namespace

// If forOverwrite leaves a null image, fill returns at once and the bitmap stays null.
Bitmap::Bitmap(int width, int height, PixelDepth depth) : Bitmap(forOverwrite(width, height, depth))
{
    fill(kWhite);
}

Bitmap Bitmap::forOverwrite(int width, int height, PixelDepth depth)
{
    Bitmap out;
    // The depth is set even on a null result, so depth() still reports what was asked.
    out.m_depth = depth;
    if (width <= 0 || height <= 0)
        return out;
    out.m_image = newImage(width, height, formatOf(depth));
    // A null image means no memory for it: it stays a null bitmap.
    if (depth == PixelDepth::Mono1 && !out.m_image.isNull())
        out.m_image.setColorTable(monoColourTable());
    return out;
}

Bitmap::Bitmap(const QImage& image)
{
    if (image.isNull())
        return;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        m_depth = PixelDepth::Mono1;
        m_image = normalisedMask(image);
        break;
    case QImage::Format_RGB16:
        m_depth = PixelDepth::Rgb565;
        m_image = image;
        break;
    default:
        m_depth = PixelDepth::Rgb32;
        m_image = image.convertToFormat(QImage::Format_RGB32);
        break;
    }
}

Colour Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return kNoColour;
    const uchar* line = m_image.constScanLine(y);
    return withPixels(m_depth, [&](auto px) { return px.decode(px.get(line, x)); });
}

void Bitmap::setPixel(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    uchar* line = m_image.scanLine(y);
    withPixels(m_depth, [&](auto px) { px.set(line, x, px.encode(c)); });
}

void Bitmap::fill(Colour c)
{
    if (isNull())
        return;
    // Pixels shared with a copy are not copied just to be overwritten: fresh pixels are allocated
    // and the image's other properties are carried over, leaving the copy untouched.
    if (!m_image.isDetached()) {
        QImage own = newImage(width(), height(), m_image.format());
        if (own.isNull())
            return;  // no memory for pixels of its own: neither changes
        own.setColorTable(m_image.colorTable());
        own.setDotsPerMeterX(m_image.dotsPerMeterX());
        own.setDotsPerMeterY(m_image.dotsPerMeterY());
        own.setDevicePixelRatio(m_image.devicePixelRatio());
        own.setOffset(m_image.offset());
        for (const QString& key : m_image.textKeys())
            own.setText(key, m_image.text(key));
        m_image = own;
    }
    // The stored value is what QImage::fill takes: for Mono the index 0 or 1, for the others the
    // raw 16- or 32-bit pixel.
    m_image.fill(uint(encode(m_depth, c)));
}

void Bitmap::resize(int width, int height)
{
    *this = Bitmap(width, height, m_depth);
}

Bitmap Bitmap::convertedTo(PixelDepth depth) const
{
    // Each pixel goes through a colour, so reducing Rgb32 to Rgb565 drops the low bits and Mono
    // keeps only black or white.
    Bitmap out = forOverwrite(width(), height(), depth);
    if (out.isNull())
        return out;
    withPixels(m_depth, [&](auto from) {
        withPixels(depth, [&](auto to) {
            for (int y = 0; y < height(); ++y) {
                const uchar* src = m_image.constScanLine(y);
                uchar* dst = out.m_image.scanLine(y);
                for (int x = 0; x < width(); ++x)
                    to.set(dst, x, to.encode(from.decode(from.get(src, x))));
            }
        });
    });
    return out;
}

namespace raster {

void fillSpan(Bitmap& bitmap, int y, long long x0, long long x1, Colour c)
{
    if (y < 0 || y >= bitmap.height())
        return;
    // The range is clipped while still long long, so far-off polygon crossings fit an int: x0 =
    // -5, x1 = 10^10 in a 100-wide bitmap fills 0..99.
    const int from = int(std::max<long long>(x0, 0));
    const int to = int(std::min<long long>(x1, bitmap.width() - 1));
    if (from > to)
        return;
    uchar* line = bitmap.image().scanLine(y);
    withPixels(bitmap.depth(), [&](auto px) { fillRow<decltype(px)>(line, from, to, px.encode(c)); });
}

} // namespace raster

} // namespace kalmor
