/*
 * Tests the BMP reader and writer, both on bytes and on files. Raw header fields are read at fixed
 * little-endian offsets: 2 for the file size, 10 for the pixel offset, 28 for the bits per point
 * and 30 for the compression. Written pictures are read back by our own decoder and by Qt's. The
 * tests cover the 1-bit palette order, the 16-bit masks that keep white whole, and a failed save
 * leaving the old file. They also cover one message for each header fault, and 8-bit RLE with its
 * runs, escapes and errors.
 */
#include "files/bmp_codec.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <vector>

using namespace kalmor;

namespace {

// Width 13 leaves a part-filled byte and row padding in every depth.
Bitmap patterned(PixelDepth depth)
{
    // At width 13 a 1-bit row fills 2 bytes with 3 spare bits, padded to 4. A 16-bit row is 26
    // bytes, padded to 28, and a 24-bit row is 39, padded to 40. The last pixel is set to black to
    // test the final padded position.
    Bitmap b(13, 5, depth);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            b.setPixel(x, y, rgb(x * 19, y * 50, (x * y * 7) & 0xFF) | ((x + y) % 3 == 0 ? 0 : 0x808080));
    b.setPixel(0, 0, kBackground);
    b.setPixel(12, 4, 0);
    return b;
}

// Both read unsigned little-endian values at a byte offset, as BMP headers store them.
std::uint32_t at32(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint32>(bytes.constData() + offset); }
std::uint16_t at16(const QByteArray& bytes, int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); }

// ASSERT stops at the first differing pixel and reports its position, instead of flooding the
// output.
void expectSamePixels(const Bitmap& a, const Bitmap& b)
{
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}

// Gives an empty array when the file cannot be opened.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// 14 header bytes plus 40 info bytes come before the palette or masks. Compression 3 marks bit
// fields. Row size is rounded up to whole 32-bit words: (13 × 16 + 31) / 32 × 4 = 28.
TEST(BmpCodec, EveryDepthReadsBackWithItsDepthAndPixels)
{
    struct Case {
        PixelDepth depth;
        int bits;
        std::uint32_t compression;
        int pixelOffset;
    } cases[] = {
        {PixelDepth::Mono1, 1, 0, 14 + 40 + 8},     // two palette entries
        {PixelDepth::Rgb565, 16, 3, 14 + 40 + 12},  // three bit fields
        {PixelDepth::Rgb32, 24, 0, 14 + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const Bitmap original = patterned(c.depth);
        const QByteArray bytes = encodeBmp(original);
        EXPECT_EQ(at16(bytes, 28), c.bits);
        EXPECT_EQ(at32(bytes, 30), c.compression);
        EXPECT_EQ(at32(bytes, 10), std::uint32_t(c.pixelOffset));
        const int rowBytes = (13 * c.bits + 31) / 32 * 4;
        EXPECT_EQ(bytes.size(), c.pixelOffset + rowBytes * 5);
        EXPECT_EQ(at32(bytes, 2), std::uint32_t(bytes.size()));

        QString error;
        const std::optional<Bitmap> back = decodeBmp(bytes, &error);
        ASSERT_TRUE(back) << error.toStdString();
        EXPECT_EQ(back->depth(), c.depth);
        expectSamePixels(*back, original);
    }
}

// Entry 0 is black and entry 1 white, so a set bit means white. The first pixel is the top bit of
// byte 62.
TEST(BmpCodec, MaskFilesHoldBlackAndWhiteInThatOrder)
{
    Bitmap mask(3, 1, PixelDepth::Mono1);
    mask.setPixel(1, 0, 0);
    const QByteArray bytes = encodeBmp(mask);
    EXPECT_EQ(at32(bytes, 54), 0x000000u);
    EXPECT_EQ(at32(bytes, 58), 0xFFFFFFu);
    EXPECT_EQ(uchar(bytes[62]), 0b1010'0000);  // white, black, white, then cleared padding bits
}

// The masks are the 5-6-5 red, green and blue fields. Offset 66 is the first pixel after them: 54
// + 12.
TEST(BmpCodec, SixteenBitFilesKeepTheStoredBitsSoWhiteStaysWhite)
{
    // The render background stores as all ones and must come back as all ones:
    // the tools look for white after every undo.
    Bitmap seal(4, 2, PixelDepth::Rgb565);
    seal.fill(kBackground);
    seal.setPixel(1, 0, rgb(10, 200, 30));
    seal.setPixel(2, 1, 0);
    const QByteArray bytes = encodeBmp(seal);
    EXPECT_EQ(at32(bytes, 54), 0xF800u);
    EXPECT_EQ(at32(bytes, 58), 0x07E0u);
    EXPECT_EQ(at32(bytes, 62), 0x001Fu);
    EXPECT_EQ(at16(bytes, 66), 0xFFFF);  // bottom row first

    const std::optional<Bitmap> back = decodeBmp(bytes, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->depth(), PixelDepth::Rgb565);
    EXPECT_EQ(back->image(), seal.image());
    EXPECT_EQ(back->pixel(0, 0), kWhite);
    EXPECT_EQ(back->pixel(1, 0), seal.pixel(1, 0));
}

// A 565 file keeps 5 bits of red and blue and 6 of green, so only those top bits are compared.
TEST(BmpCodec, WrittenFilesShowTheSamePictureToAnotherReader)
{
    // Qt's own reader is independent of ours: a row order or bit order fault
    // that our reader mirrors would still show here.
    for (PixelDepth depth : {PixelDepth::Mono1, PixelDepth::Rgb565, PixelDepth::Rgb32}) {
        SCOPED_TRACE(int(depth));
        const Bitmap original = patterned(depth);
        const QImage other = QImage::fromData(encodeBmp(original), "BMP");
        ASSERT_FALSE(other.isNull());
        ASSERT_EQ(other.size(), original.image().size());
        for (int y = 0; y < other.height(); ++y) {
            for (int x = 0; x < other.width(); ++x) {
                const Colour mine = original.pixel(x, y);
                const QRgb theirs = other.pixel(x, y);
                // Qt does not widen 16-bit channels: compare their top bits.
                const int keep = depth == PixelDepth::Rgb565 ? 0xF8 : 0xFF;
                const int keepGreen = depth == PixelDepth::Rgb565 ? 0xFC : 0xFF;
                ASSERT_EQ(qRed(theirs) & keep, redOf(mine) & keep) << x << "," << y;
                ASSERT_EQ(qGreen(theirs) & keepGreen, greenOf(mine) & keepGreen) << x << "," << y;
                ASSERT_EQ(qBlue(theirs) & keep, blueOf(mine) & keep) << x << "," << y;
            }
        }
    }
}

// The background written as all ones loads back as kWhite. A missing file fails with an open
// error.
TEST(BmpCodec, SaveAndLoadGoThroughTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("seal.bmp");
    Bitmap seal(20, 20, PixelDepth::Rgb565);
    seal.fill(kBackground);
    seal.setPixel(5, 5, 0);
    QString error;
    ASSERT_TRUE(saveBmp(seal, path, &error)) << error.toStdString();
    const std::optional<Bitmap> back = loadBmp(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->image(), seal.image());
    EXPECT_EQ(back->pixel(0, 0), kWhite);

    EXPECT_FALSE(loadBmp(dir.filePath("missing.bmp"), &error));
    EXPECT_TRUE(error.startsWith("Не удалось открыть файл")) << error.toStdString();
}

// An empty Bitmap must be refused before the file is touched.
TEST(BmpCodec, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("seal.bmp");
    Bitmap old(4, 4, PixelDepth::Mono1);
    ASSERT_TRUE(saveBmp(old, path, nullptr));
    const QByteArray before = readFile(path);

    QString error;
    EXPECT_FALSE(saveBmp(Bitmap(), path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(path), before);

    // Writing fails in a folder that takes no new files; the old file stays
    // whole. Permissions do not bind every user (root), so this part checks first.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(dir.filePath("probe"));
    const bool folderTakesFiles = probe.open(QIODevice::WriteOnly);
    probe.remove();
    if (!folderTakesFiles) {
        EXPECT_FALSE(saveBmp(Bitmap(40, 40, PixelDepth::Rgb565), path, &error));
        EXPECT_TRUE(error.startsWith("Не удалось")) << error.toStdString();
        EXPECT_EQ(readFile(path), before);
    }
    // Permissions are restored before the possible skip, so the temporary directory can still be
    // removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (folderTakesFiles)
        GTEST_SKIP() << "permissions do not bind this user; the failing write was not exercised";
}

// Each case patches a valid 3 × 2 24-bit file at one header offset: 0 signature, 10 pixel offset,
// 18 width, 22 height, 28 bits, 30 compression. A width of 20000 alone passes the width check, so
// the last size case fails on the pixel count.
TEST(BmpCodec, HeaderFaultsGiveSpecificMessages)
{
    const QByteArray good = encodeBmp(Bitmap(3, 2, PixelDepth::Rgb32));
    struct Patch {
        int offset;
        std::uint32_t value;
        int size;  // bytes: 2 or 4
    };
    struct Case {
        const char* name;
        std::vector<Patch> patches;
        const char* message;
    } cases[] = {
        {"signature", {{0, 'X', 2}}, "Это не файл BMP"},
        {"height 0", {{22, 0, 4}}, "недопустимые размеры изображения 3 × 0"},
        {"too wide", {{18, 30001, 4}}, "Изображение слишком велико: 30001 × 2"},
        {"too many pixels", {{18, 20000, 4}, {22, 20000, 4}}, "Изображение слишком велико: 20000 × 20000"},
        {"64 bits", {{28, 64, 2}}, "64 бит на точку"},
        {"RLE8 for 24 bits", {{30, 1, 4}}, "не подходит к глубине цвета 24 бит"},
        {"pixels beyond the end", {{10, 5000, 4}}, "начало изображения за концом файла"},
        {"cut in the header", {}, "неожиданный конец данных в заголовке"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty patch list marks the truncated case, which keeps only the first 30 bytes,
        // inside the header.
        QByteArray bytes = c.patches.empty() ? good.first(30) : good;
        for (const Patch& p : c.patches) {
            if (p.size == 2)
                qToLittleEndian(quint16(p.value), bytes.data() + p.offset);
            else
                qToLittleEndian(quint32(p.value), bytes.data() + p.offset);
        }
        QString error;
        EXPECT_FALSE(decodeBmp(bytes, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
}

TEST(BmpCodec, RleRunsAndEscapesFillTheirPixels)
{
    // 8-bit RLE pictures 4 × 3 with the palette {red, green, blue}; pixels
    // that no run reaches keep entry 0.
    auto build = [&](const QByteArray& pixels) {
        // The header is sized for the 12-byte palette, with width 4, height 3, one plane, 8 bits,
        // compression 1 (RLE8) and 3 colours used at offset 46.
        QByteArray b(14 + 40 + 12, '\0');
        b[0] = 'B';
        b[1] = 'M';
        qToLittleEndian(quint32(b.size() + pixels.size()), b.data() + 2);
        qToLittleEndian(quint32(b.size()), b.data() + 10);
        qToLittleEndian(quint32(40), b.data() + 14);
        qToLittleEndian(qint32(4), b.data() + 18);
        qToLittleEndian(qint32(3), b.data() + 22);
        qToLittleEndian(quint16(1), b.data() + 26);
        qToLittleEndian(quint16(8), b.data() + 28);
        qToLittleEndian(quint32(1), b.data() + 30);
        qToLittleEndian(quint32(3), b.data() + 46);
        // Entries are stored blue, green, red, reserved, which gives red, green and blue as
        // entries 0, 1 and 2.
        const char palette[] = {0, 0, char(255), 0, 0, char(255), 0, 0, char(255), 0, 0, 0};
        std::memcpy(b.data() + 54, palette, 12);
        return b + pixels;
    };
    const Colour red = rgb(255, 0, 0), green = rgb(0, 255, 0), blue = rgb(0, 0, 255);

    // Bottom row: a literal 1 1 2 and its pad byte; end of line; next row:
    // move right by one; a run of one 2; end of bitmap.
    const QByteArray good = QByteArray::fromHex("0003" "010102" "00" "0000" "00020100" "0102" "0001");
    QString error;
    std::optional<Bitmap> b = decodeBmp(build(good), &error);
    ASSERT_TRUE(b) << error.toStdString();
    // Rows are stored bottom first, so the first decoded row is y = 2. The delta moves to x = 1 on
    // y = 1.
    const Colour expected[3][4] = {
        {red, red, red, red},       // top row, not reached
        {red, blue, red, red},      // row 1 after the move: x 1
        {green, green, blue, red},  // bottom row
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b->pixel(x, y), expected[y][x]) << x << "," << y;

    // Each case ends with the end-of-bitmap escape 0001 unless the data is cut. A run of 5 or a
    // literal of 5 overruns the 4-pixel row. A delta down 4 passes the 3 rows. Three end-of-lines
    // put a pixel on a fourth row. Index 7 exceeds 3 colours. A literal of 4 has only one byte.
    struct Bad {
        const char* name;
        const char* pixels;
        const char* message;
    } bad[] = {
        {"run past the row end", "0501" "0001", "ошибка в сжатых данных"},
        {"literal past the row end", "0005010101010100" "0001", "ошибка в сжатых данных"},
        {"move below the picture", "00020004" "0001", "ошибка в сжатых данных"},
        {"pixels above the top row", "0000" "0000" "0000" "0101" "0001", "ошибка в сжатых данных"},
        {"index outside the palette", "0107" "0001", "номер цвета 7 вне палитры из 3 цветов"},
        {"literal cut short", "000401", "неожиданный конец данных"},
    };
    for (const Bad& k : bad) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(decodeBmp(build(QByteArray::fromHex(k.pixels)), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(k.message))) << error.toStdString();
    }
}
