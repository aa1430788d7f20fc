/*
 * Checks how a chosen file name and the JPEG entry pick the output file and format, then exports a
 * 1000 × 1000 16-bit seal as BMP, JPEG and PNG and reads each back. The fixture gives every test
 * the same image of ink on the background colour, so each format has both ink and paper to check.
 * The failure tests lock a directory or use an over-long name, and require a false return, a
 * non-empty message and the earlier file's bytes left as they were.
 */
#include "files/bmp_codec.h"
#include "files/seal_image_export.h"
#include "raster/raster_surface.h"

#include <QFile>
#include <QFileDevice>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

// The table fixes the naming rule case by case: "/d/seal.BMP" under the BMP entry gets ".bmp"
// appended, while ".JPEG" under the JPEG entry is kept, and a ".png" extension in either case
// chooses PNG whichever entry is selected.
TEST(SealImageExportName, ChosenNameAndEntryGiveFileAndFormat)
{
    using F = SealImageFormat;
    struct Case {
        const char* chosen;
        bool jpegEntry;
        const char* file;
        F format;
    };
    const Case cases[] = {
        {"/d/seal", false, "/d/seal.bmp", F::Bmp16},
        {"/d/seal.bmp", false, "/d/seal.bmp", F::Bmp16},
        {"/d/my.bmp.copy", false, "/d/my.bmp.copy", F::Bmp16},
        {"/d/seal.BMP", false, "/d/seal.BMP.bmp", F::Bmp16},
        {"/d/seal.jpg", false, "/d/seal.jpg.bmp", F::Bmp16},  // the BMP entry decides
        {"/d/seal", true, "/d/seal.jpg", F::Jpeg},
        {"/d/seal.jpg", true, "/d/seal.jpg", F::Jpeg},
        {"/d/seal.JPEG", true, "/d/seal.JPEG", F::Jpeg},
        {"/d/seal.jpg.old", true, "/d/seal.jpg.old.jpg", F::Jpeg},
        {"/d/seal.bmp", true, "/d/seal.bmp.jpg", F::Jpeg},
        {"/d/seal.png", false, "/d/seal.png", F::Png},
        {"/d/seal.PNG", true, "/d/seal.PNG", F::Png},
        {"/d/seal.png.bak", false, "/d/seal.png.bak.bmp", F::Bmp16},
    };
    for (const Case& c : cases) {
        // The trace names the chosen path and the entry, so a failing row of the table can be told
        // apart from the others.
        SCOPED_TRACE(testing::Message() << c.chosen << (c.jpegEntry ? " (JPEG entry)" : ""));
        const SealImageTarget target = sealImageTarget(QString::fromUtf8(c.chosen), c.jpegEntry);
        EXPECT_EQ(target.fileName.toStdString(), c.file);
        EXPECT_EQ(target.format, c.format);
    }
}

class SealImageExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One blue row at y = 500, from x = 100 to 899, on the background colour.
        image.fill(kBackground);
        for (int i = 100; i < 900; ++i)
            image.setPixel(i, 500, rgb(0, 0, 200));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    // Rgb565 makes the BMP test a check of a 16-bit file whose round trip can be compared pixel
    // for pixel.
    Bitmap image {1000, 1000, PixelDepth::Rgb565};
};

TEST_F(SealImageExport, BmpIs16BitsAndReadsBackUnchanged)
{
    const SealImageTarget target = sealImageTarget(path("seal"), false);
    QString message;
    ASSERT_TRUE(exportSealImage(image, target, 40, &message)) << message.toStdString();
    QFile file(target.fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 30);
    // A BMP's bit count sits at byte 28: 14 bytes of file header plus 14 into the info header,
    // stored little-endian in two bytes.
    EXPECT_EQ(quint8(bytes[28]) | quint8(bytes[29]) << 8, 16);  // bits per pixel
    const auto back = loadBmp(target.fileName, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->depth(), PixelDepth::Rgb565);
    // Exact equality holds only because the 16-bit file keeps the same 565 values the bitmap
    // holds.
    EXPECT_EQ(back->image(), image.image());
}

TEST_F(SealImageExport, JpegIsARealJpeg)
{
    // A 40 × 40 block centred on (500, 500), over the blue row.
    for (int y = 480; y < 520; ++y)
        for (int x = 480; x < 520; ++x)
            image.setPixel(x, y, rgb(0, 0, 200));  // wide enough to survive chroma subsampling
    const SealImageTarget target = sealImageTarget(path("seal"), true);
    ASSERT_TRUE(exportSealImage(image, target, 40, nullptr));
    EXPECT_EQ(QImageReader(target.fileName).format(), "jpeg");
    const QImage back(target.fileName);
    ASSERT_EQ(back.size(), QSize(1000, 1000));
    // JPEG is lossy, so the ink and the paper are checked against thresholds rather than exact
    // values.
    EXPECT_GT(qBlue(back.pixel(500, 500)), 170);  // the ink
    EXPECT_LT(qRed(back.pixel(500, 500)), 40);
    EXPECT_GT(qRed(back.pixel(10, 10)), 240);     // the paper
}

TEST_F(SealImageExport, PngHasTransparentBackgroundOpaqueInkAndThePhysicalSize)
{
    struct Case {
        int side, formSizeMm, dotsPerMetre;
    };
    // Dots per metre follow side over form size: 1000 px on 40 mm is 25 px/mm, 25000 per metre;
    // 250 on 40 gives 6250; 2800 on 55 gives 50909.
    for (const Case c : {Case {1000, 40, 25000}, Case {250, 40, 6250}, Case {2800, 55, 50909}}) {
        SCOPED_TRACE(c.side);
        Bitmap seal(c.side, c.side, PixelDepth::Rgb565);
        seal.fill(kBackground);
        seal.setPixel(c.side / 2, c.side / 2, rgb(0, 0, 200));
        // Only the background colour may turn transparent: a light colour next to it must stay
        // opaque.
        seal.setPixel(1, 1, rgb(250, 250, 250));  // near white is still a colour
        const QString name = path("seal.png");
        ASSERT_TRUE(exportSealImage(seal, sealImageTarget(name, true), c.formSizeMm, nullptr));
        const QImage back(name);
        ASSERT_EQ(back.size(), QSize(c.side, c.side));
        EXPECT_TRUE(back.hasAlphaChannel());
        EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
        // Blue 200 stored in five bits is 25; widened back to eight bits it is 25 << 3 | 25 >> 2 =
        // 206.
        EXPECT_EQ(back.pixel(c.side / 2, c.side / 2), qRgb(0, 0, 206));  // 16-bit ink widened
        EXPECT_EQ(qAlpha(back.pixel(1, 1)), 255);
        EXPECT_EQ(back.dotsPerMeterX(), c.dotsPerMetre);
        EXPECT_EQ(back.dotsPerMeterY(), c.dotsPerMetre);
    }
}

TEST_F(SealImageExport, AFailedWriteSaysSoAndLeavesTheOldFile)
{
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    for (const char* name : {"seal.bmp", "seal.jpg", "seal.png"}) {
        const QString file = locked + '/' + name;
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
    }
    // Read and execute only: the old files stay readable, but nothing can be created or renamed in
    // the directory.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root ignores permission bits, so if the directory still reports writable no write can fail
    // here.
    if (QFileInfo(locked).isWritable())
        GTEST_SKIP() << "running as root: the directory cannot be locked";
    struct Case {
        const char* chosen;
        bool jpegEntry;
    };
    for (const Case c : {Case {"seal", false}, Case {"seal", true}, Case {"seal.png", false}}) {
        const SealImageTarget target = sealImageTarget(locked + '/' + c.chosen, c.jpegEntry);
        SCOPED_TRACE(target.fileName.toStdString());
        QString message;
        EXPECT_FALSE(exportSealImage(image, target, 40, &message));
        EXPECT_FALSE(message.isEmpty());
        QFile old(target.fileName);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old content");
    }
    // Write permission is given back so the temporary directory can be removed after the test.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A name so long that no staging file can be made beside it: the write
// fails even for a user whom permissions do not stop.
TEST_F(SealImageExport, AWriteThatCannotBeStagedLeavesTheOldFile)
{
    for (const char* extension : {".bmp", ".jpg", ".png"}) {
        // 251 characters plus the four of the extension make a 255-character name, so any longer
        // name made from it exceeds the usual file name limit.
        const QString name = dir.path() + QLatin1Char('/') + QString(251, QLatin1Char('s')) + QString::fromLatin1(extension);
        SCOPED_TRACE(extension);
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
        // The JPEG entry only for ".jpg", so every name already carries its own format's extension
        // and is kept as it is.
        const SealImageTarget target = sealImageTarget(name, QByteArray(extension) == ".jpg");
        ASSERT_EQ(target.fileName, name);
        QString message;
        EXPECT_FALSE(exportSealImage(image, target, 40, &message));
        EXPECT_FALSE(message.isEmpty());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old content");
    }
}

TEST_F(SealImageExport, MissingDirectoryIsAnError)
{
    QString message;
    EXPECT_FALSE(exportSealImage(image, sealImageTarget(path("no/such/seal"), false), 40, &message));
    EXPECT_FALSE(message.isEmpty());
    // An empty bitmap must also fail; the message is not cleared first, so only the return value
    // is checked.
    EXPECT_FALSE(exportSealImage(Bitmap(), sealImageTarget(path("seal"), false), 40, &message));
}

} // namespace
} // namespace kalmor
