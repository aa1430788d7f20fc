#pragma once

// Shared between the BMP header reader and the pixel decoders.

#include "raster/colour.h"
#include "raster/raster_surface.h"

#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace kalmor::bmp {

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

// One colour channel of a 16- or 32-bit pixel: a run of set bits in the mask.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // The channel widened to 8 bits by repeating its bits, as the 16-bit
    // bitmap widens its 5- and 6-bit channels; wider channels keep their top 8 bits.
    int value(std::uint32_t pixel) const
    {
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits == 0)
            return 0;
        if (bits >= 8)
            return int(v >> (bits - 8));
        std::uint32_t wide = 0;
        int have = 0;
        while (have < 8) {
            wide = wide << bits | v;
            have += bits;
        }
        return int(wide >> (have - 8));
    }
};

// What the header says, checked against the data: dimensions are positive and
// within the limits, the palette lies inside the data.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = kRgb;
    Channel red, green, blue;
    std::vector<Colour> palette;  // for 1..8 bits
    qsizetype pixelOffset = 0;
    qsizetype pixelEnd = 0;  // end of the pixel data inside the file
    std::uint32_t declaredFileSize = 0;
    std::uint32_t declaredImageSize = 0;

    bool isRgb565() const
    {
        return bitCount == 16 && red.mask == 0xF800 && green.mask == 0x07E0 && blue.mask == 0x001F;
    }
};

inline std::uint16_t u16(QByteArrayView d, qsizetype at) { return qFromLittleEndian<quint16>(d.data() + at); }
inline std::uint32_t u32(QByteArrayView d, qsizetype at) { return qFromLittleEndian<quint32>(d.data() + at); }
inline std::int32_t i32(QByteArrayView d, qsizetype at) { return qFromLittleEndian<qint32>(d.data() + at); }

// Fills layout from the file and header; false with *error set when the file is unusable.
bool readLayout(QByteArrayView bytes, Layout& layout, QString& error);

// Checks, allocating nothing, that the pixel data is whole and can describe
// the picture the layout declares, so a hostile header cannot size the bitmap.
bool checkPixels(QByteArrayView bytes, const Layout& layout, QString& error);
// Decodes checked pixel data into bitmap, which has the layout's size.
bool decodePixels(QByteArrayView bytes, const Layout& layout, Bitmap& bitmap, QString& error);

QString corrupt(const QString& what);  // "Файл повреждён: <what>"
QString indexOutsidePalette(int index, qsizetype paletteSize);

} // namespace kalmor::bmp
