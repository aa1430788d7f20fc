/*
 * Tests applyStartupPicture, which reads a BMP with the startup picture name from a directory into
 * a seal design. When the file is missing, empty or cannot be decoded, the call returns false and
 * every centre picture slot keeps the built-in emblem. When it decodes, each slot gets its own
 * one-bit mask of the picture, with each colour turned into black ink or white paper, while the
 * enabled flags stay as startupDesign set them.
 */
#include "files/bmp_codec.h"
#include "model/builtin_pictures.h"
#include "model/startup_design.h"
#include "files/startup_picture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kalmor {
namespace {

// True only if every slot from 1 to kCentrePictureCount still holds exactly the built-in emblem
// image; a single changed slot is enough to fail.
bool keepsBuiltInEmblem(const SealDesign& d)
{
    const QImage emblem = centreEmblemPicture().image();
    for (int n = 1; n <= kCentrePictureCount; ++n)
        if (d.pictures.centrePicture(n).image() != emblem)
            return false;
    return true;
}

TEST(StartupPicture, MissingOrBrokenFileKeepsTheBuiltInEmblem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SealDesign d = startupDesign();
    EXPECT_FALSE(applyStartupPicture(d, dir.path()));
    EXPECT_TRUE(keepsBuiltInEmblem(d));

    // Three broken inputs, written in turn under the same name: an empty file, a BM signature with
    // no real header, and a genuine BMP cut to its first 40 bytes.
    const QByteArray broken[] = {QByteArray(), QByteArray("BM not really a bitmap"),
                                 encodeBmp(Bitmap(8, 8, PixelDepth::Rgb32)).left(40)};
    for (const QByteArray& bytes : broken) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(kStartupPictureName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_FALSE(applyStartupPicture(d, dir.path())) << bytes.size();
        EXPECT_TRUE(keepsBuiltInEmblem(d));
    }
}

TEST(StartupPicture, FilePresentBecomesTheMaskOfEveryCentrePicture)
{
    // Three columns: dark red (ink), light grey (empty), grey at 128 (ink).
    Bitmap picture(3, 2, PixelDepth::Rgb32);
    // Expected masks below: the dark red and the grey at 128 become black (0), the light grey
    // becomes white, so mid grey still counts as ink.
    for (int y = 0; y < 2; ++y) {
        picture.setPixel(0, y, rgb(200, 20, 20));
        picture.setPixel(1, y, rgb(200, 200, 200));
        picture.setPixel(2, y, rgb(128, 128, 128));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The picture is saved under the exact name applyStartupPicture looks for, so the call below
    // must find it.
    ASSERT_TRUE(saveBmp(picture, QDir(dir.path()).filePath(QString::fromLatin1(kStartupPictureName)), nullptr));

    SealDesign d = startupDesign();
    ASSERT_TRUE(applyStartupPicture(d, dir.path()));
    for (int n = 1; n <= kCentrePictureCount; ++n) {
        const Bitmap& mask = d.pictures.centrePicture(n);
        ASSERT_EQ(mask.width(), 3) << n;
        ASSERT_EQ(mask.height(), 2) << n;
        EXPECT_EQ(mask.depth(), PixelDepth::Mono1);
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(mask.pixel(0, y), Colour(0));
            EXPECT_EQ(mask.pixel(1, y), kWhite);
            EXPECT_EQ(mask.pixel(2, y), Colour(0));
        }
    }
    // The slots are copies: changing one leaves the others alone.
    d.pictures.centrePicture(1).setPixel(1, 0, 0);
    EXPECT_EQ(d.pictures.centrePicture(2).pixel(1, 0), kWhite);
    // Only the pictures change; picture 1 alone stays enabled.
    EXPECT_EQ(d.centrePictureEnabled[1], 1);
    EXPECT_EQ(d.centrePictureEnabled[2], 0);
}

} // namespace
} // namespace kalmor
