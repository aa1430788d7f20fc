// saveBmp writes the file a chunk of rows at a time instead of encoding it
// whole first; what lands in the file must still be encodeBmp's bytes.

#include "files/bmp_codec.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace kalmor {
namespace {

// Every row different from its neighbours, so rows swapped, repeated or
// lost at the edge of a chunk show.
Bitmap patterned(int w, int h, PixelDepth depth)
{
    Bitmap b(w, h, depth);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, rgb((x * 7 + y * 13) & 0xFF, (y * 5) & 0xFF, ((x ^ y) * 3) & 0xFF) | ((x + y) % 3 ? 0 : 0xFFFFFF));
    return b;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SaveBmp, WritesTheBytesOfEncodeBmpWithPaddingCleared)
{
    struct Case {
        int w, h;
        PixelDepth depth;
        int bits;
    } cases[] = {
        {1, 1, PixelDepth::Rgb565, 16},
        {13, 5, PixelDepth::Rgb565, 16},     // a padded row
        {13, 5, PixelDepth::Rgb32, 24},
        {13, 5, PixelDepth::Mono1, 1},
        {700, 800, PixelDepth::Rgb565, 16},  // rows across more than one chunk
        {513, 700, PixelDepth::Rgb32, 24},   // and padded, not filling a chunk evenly
        {8200, 1100, PixelDepth::Mono1, 1},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << ", " << c.bits << " bits");
        const Bitmap image = patterned(c.w, c.h, c.depth);
        const QString path = dir.filePath(QStringLiteral("seal.bmp"));
        QString error;
        ASSERT_TRUE(saveBmp(image, path, &error)) << error.toStdString();
        const QByteArray saved = readFile(path);
        const QByteArray encoded = encodeBmp(image);
        ASSERT_EQ(saved.size(), encoded.size());
        EXPECT_TRUE(saved == encoded);

        const int offset = int(qFromLittleEndian<quint32>(saved.constData() + 10));
        const int rowBytes = (c.w * c.bits + 31) / 32 * 4;
        const int used = (c.w * c.bits + 7) / 8;
        ASSERT_EQ(saved.size(), offset + rowBytes * c.h);
        for (int row = 0; row < c.h; ++row)
            for (int k = used; k < rowBytes; ++k)
                ASSERT_EQ(saved[offset + row * rowBytes + k], 0) << "row " << row << ", byte " << k;
    }
}

} // namespace
} // namespace kalmor
