// The palette PNGs the batch writes: what they decode to, their resolution
// and the chunks around the pixels.

#include "files/png_encoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace kalmor {
namespace {

// Random indices below colours; the 1-bit formats set their padding bits
// too, which the file must not pick up.
QImage randomPalette(QImage::Format format, int width, int height, const QList<QRgb>& table, int colours,
                     unsigned seed)
{
    QImage image(width, height, format);
    std::mt19937 random(seed);
    image.fill(0xFF);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint index = uint(random() % uint(colours));
            if (format == QImage::Format_Indexed8)
                image.scanLine(y)[x] = uchar(index);  // setPixel refuses an index past the table
            else
                image.setPixel(x, y, index);
        }
    }
    image.setColorTable(table);
    return image;
}

QList<QRgb> randomColours(int count, unsigned seed)
{
    std::mt19937 random(seed);
    QList<QRgb> table;
    for (int i = 0; i < count; ++i)
        table.push_back(qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    return table;
}

// What a reader should see: each index's colour, black past the table.
QImage expectedPixels(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    const QList<QRgb> table = image.colorTable();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int index = image.pixelIndex(x, y);
            out.setPixel(x, y, index < table.size() ? table[index] : qRgb(0, 0, 0));
        }
    }
    return out;
}

struct Chunk {
    std::string type;
    QByteArray data;
    bool crcMatches = false;
};

// The chunks after the signature; empty when they do not end exactly at
// the end of the bytes.
std::vector<Chunk> chunksOf(const QByteArray& png)
{
    std::vector<Chunk> chunks;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const auto* bytes = reinterpret_cast<const uchar*>(png.constData() + at);
        const quint32 length = qFromBigEndian<quint32>(bytes);
        if (at + 12 + qsizetype(length) > png.size())
            return {};
        Chunk chunk {std::string(png.constData() + at + 4, 4), png.mid(at + 8, length)};
        const quint32 crc = quint32(crc32(0, bytes + 4, uInt(length + 4)));
        chunk.crcMatches = crc == qFromBigEndian<quint32>(bytes + 8 + length);
        chunks.push_back(chunk);
        at += 12 + qsizetype(length);
    }
    return at == png.size() ? chunks : std::vector<Chunk> {};
}

// Decodes with Qt's reader and checks the file against the image: the
// same colours for every pixel, the resolution, every chunk sound and in
// its place, the bit depth.
void expectReadsBackAs(const QImage& image, const QByteArray& png, int bitDepth)
{
    ASSERT_FALSE(png.isEmpty());
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    const std::vector<Chunk> chunks = chunksOf(png);
    ASSERT_GE(chunks.size(), 4u) << "the chunks do not fill the file";
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    for (const Chunk& chunk : chunks)
        EXPECT_TRUE(chunk.crcMatches) << chunk.type;
    ASSERT_EQ(chunks.front().data.size(), 13);
    EXPECT_EQ(int(chunks.front().data[8]), bitDepth);
    EXPECT_EQ(int(chunks.front().data[9]), 3);  // palette colours

    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read.size(), image.size());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), expectedPixels(image));
    EXPECT_EQ(read.dotsPerMeterX(), image.dotsPerMeterX());
    EXPECT_EQ(read.dotsPerMeterY(), image.dotsPerMeterY());
}

// Every width a part byte can end a 1-bit row with, both bit orders, a
// blank image with only its paper colour, and rows of a few heights.
TEST(PalettePng, OneBitImagesOfEveryWidthReadBack)
{
    const QList<QRgb> inkOnPaper {qRgb(250, 248, 240), qRgb(16, 48, 192)};
    for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        for (int width = 1; width <= 33; ++width) {
            const int height = 1 + width % 5 * 3;
            SCOPED_TRACE(testing::Message() << "format " << format << ", " << width << "x" << height);
            QImage image = randomPalette(format, width, height, inkOnPaper, 2, unsigned(width));
            image.setDotsPerMeterX(1000 + width);
            image.setDotsPerMeterY(25000 - width);
            expectReadsBackAs(image, palettePng(image), 1);
        }
        SCOPED_TRACE("paper alone");
        const QImage blank = randomPalette(format, 17, 9, {qRgb(255, 255, 255)}, 1, 1);
        expectReadsBackAs(blank, palettePng(blank), 1);
    }
}

// A seal's rows repeat and alternate; the file's "Up" rows must be undone
// against the right row above.
TEST(PalettePng, OneBitStripesAndRepeatedRowsReadBack)
{
    QImage image(45, 40, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint(y < 10 ? (x + y) % 2 : y < 25 ? x % 9 == 0 : (x / 3 + y / 4) % 2));
    }
    expectReadsBackAs(image, palettePng(image), 1);
}

TEST(PalettePng, EightBitImagesReadBack)
{
    struct Case {
        const char* what;
        int width, height, tableSize, usedIndices;
        int dotsPerMeterX, dotsPerMeterY;
    };
    const Case cases[] = {
        {"three colours", 31, 17, 3, 3, 14942, 14942},
        {"a worn seal's seventeen", 100, 3, 17, 17, 3780, 7560},
        {"a full table", 64, 64, 256, 256, 1, 1},
        {"one row", 257, 1, 5, 5, 39370, 39370},
        {"indices past the table", 9, 11, 3, 8, 2835, 2835},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image = randomPalette(QImage::Format_Indexed8, c.width, c.height, randomColours(c.tableSize, 7),
                                     c.usedIndices, unsigned(c.width));
        image.setDotsPerMeterX(c.dotsPerMeterX);
        image.setDotsPerMeterY(c.dotsPerMeterY);
        expectReadsBackAs(image, palettePng(image), 8);
    }
}

// The bits past a 1-bit row's width are no part of the image: two images
// that differ only there give the same file.
TEST(PalettePng, PaddingBitsDoNotReachTheFile)
{
    for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_MonoLSB}) {
        SCOPED_TRACE(format);
        QImage clean = randomPalette(format, 13, 6, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, 2, 3);
        QImage padded = clean.copy();
        for (int y = 0; y < clean.height(); ++y) {
            std::fill(clean.scanLine(y) + 1, clean.scanLine(y) + clean.bytesPerLine(), uchar(0));
            std::fill(padded.scanLine(y) + 1, padded.scanLine(y) + padded.bytesPerLine(), uchar(0xFF));
            for (int x = 8; x < 13; ++x)
                padded.setPixel(x, y, 0);
        }
        EXPECT_EQ(palettePng(padded), palettePng(clean));
    }
}

// What the encoder leaves to Qt's writer.
TEST(PalettePng, OtherImagesAreLeftAlone)
{
    QImage rgb(8, 8, QImage::Format_RGB32);
    rgb.fill(Qt::white);
    QImage translucent = randomPalette(QImage::Format_Indexed8, 8, 8, {qRgb(255, 255, 255), qRgba(0, 0, 0, 128)}, 2, 1);
    struct Case {
        const char* what;
        QImage image;
    };
    const Case cases[] = {
        {"null", QImage()},
        {"32 bits a pixel", rgb},
        {"grey levels", rgb.convertToFormat(QImage::Format_Grayscale8)},
        {"a colour that is not opaque", translucent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(palettePng(c.image).isEmpty());
    }
}

} // namespace
} // namespace kalmor
