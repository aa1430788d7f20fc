// The pieces a batch writes its images with: the 16-bit render packed into
// palette rows, and files replaced with or without a flush each.

#include "files/file_error.h"
#include "files/palette_image.h"
#include "files/whole_file.h"
#include "raster/raster_surface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <functional>

namespace kalmor {
namespace {

constexpr Colour kInk = rgb(0, 0, 160);
constexpr Colour kRed = rgb(200, 30, 40);

Bitmap paint(int width, int height, const std::function<Colour(int x, int y)>& colourAt)
{
    Bitmap image(width, height, PixelDepth::Rgb565);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colourAt(x, y));
    return image;
}

// The colour as a 16-bit image keeps it, widened back to 8 bits a channel.
QRgb asStored(Colour c)
{
    Bitmap pixel(1, 1, PixelDepth::Rgb565);
    pixel.setPixel(0, 0, c);
    return pixel.convertedTo(PixelDepth::Rgb32).image().pixel(0, 0);
}

// Rows are packed 16 pixels a step and the rest one by one, so the widths
// straddle 8 and 16; a colour may first appear in either part of a row.
TEST(PaletteCopy, PacksEveryWidthAndFindsEveryThirdColour)
{
    const int height = 5;
    struct Pattern {
        const char* what;
        std::function<Colour(int x, int y, int width)> colourAt;
        QImage::Format format;
        QList<Colour> colours;  // of a 1-bit copy, in the order they first appear
        int narrowest = 1;
    };
    const Pattern patterns[] = {
        {"paper only", [](int, int, int) { return kWhite; }, QImage::Format_Mono, {kWhite}},
        {"ink from the last pixel of row 2 on",
         [](int x, int y, int w) { return (y == 2 && x == w - 1) || (y > 2 && (x * 5 + y) % 3 == 0) ? kInk : kWhite; },
         QImage::Format_Mono, {kWhite, kInk}},
        {"ink at the first pixel, so ink is colour 0",
         [](int x, int y, int) { return (x + 2 * y) % 3 == 0 ? kInk : kWhite; }, QImage::Format_Mono, {kInk, kWhite}},
        {"a third colour at the very last pixel",
         [](int x, int y, int w) { return x == w - 1 && y == height - 1 ? kRed : (x ^ y) & 1 ? kInk : kWhite; },
         QImage::Format_Indexed8, {}},
        {"a second and a third colour first in the same row",
         [](int x, int y, int w) { return y != 3 ? kWhite : x == 0 ? kRed : x == w - 1 ? kInk : kWhite; },
         QImage::Format_Indexed8, {}, 2},
    };
    for (const int width : {1, 7, 8, 9, 15, 16, 17, 31, 33, 47}) {
        for (const Pattern& p : patterns) {
            if (width < p.narrowest)
                continue;
            SCOPED_TRACE(testing::Message() << p.what << ", " << width << " px wide");
            const Bitmap image = paint(width, height, [&](int x, int y) { return p.colourAt(x, y, width); });
            const QImage copy = paletteCopy(image);
            ASSERT_FALSE(copy.isNull());
            EXPECT_EQ(copy.format(), p.format);
            EXPECT_EQ(copy.convertToFormat(QImage::Format_RGB32), image.convertedTo(PixelDepth::Rgb32).image());
            if (p.format == QImage::Format_Mono) {
                QList<QRgb> expected;
                for (const Colour c : p.colours)
                    expected << asStored(c);
                EXPECT_EQ(copy.colorTable(), expected);
            }
        }
    }
}

// A write cut short by the file size limit (as a full disk cuts it), a
// folder where the file should be, and a good write: whether flushed now or
// later, the old file stays whole on failure, nothing is left beside it, and
// the new file gets the permissions the old one had.
TEST(ReplacingFiles, FlushedNowOrLaterTheOldFileStaysWholeUntilTheNewIs)
{
    for (const FileSync sync : {FileSync::Now, FileSync::Later}) {
        SCOPED_TRACE(sync == FileSync::Now ? "now" : "later");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("seal.png"));
        const QByteArray old(100, 'o');
        QString reason;
        ASSERT_TRUE(replaceFile(path, old, &reason, sync)) << reason.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

        rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool cutShort = replaceFile(path, QByteArray(1000, 'n'), &reason, sync);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_FALSE(cutShort);
        EXPECT_EQ(reason, systemErrorText(EFBIG));

        const QString folder = dir.filePath(QStringLiteral("folder.png"));
        ASSERT_TRUE(QDir().mkdir(folder));
        EXPECT_FALSE(replaceFile(folder, "x", &reason, sync));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(QFileInfo(folder).isDir());

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        file.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList {QStringLiteral("folder.png"), QStringLiteral("seal.png")}));

        const QByteArray replaced(500, 'r');
        ASSERT_TRUE(replaceFile(path, replaced, &reason, sync)) << reason.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), replaced);
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_TRUE(syncFolder(dir.path(), &reason)) << reason.toStdString();
    }
}

// A new file is made as QSaveFile makes one, whatever the flush.
TEST(ReplacingFiles, NewFilesGetTheSamePermissionsEitherWay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    mode_t modes[2] {};
    for (const FileSync sync : {FileSync::Now, FileSync::Later}) {
        const QString path = dir.filePath(sync == FileSync::Now ? QStringLiteral("now") : QStringLiteral("later"));
        QString reason;
        ASSERT_TRUE(replaceFile(path, "content", &reason, sync)) << reason.toStdString();
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        modes[sync == FileSync::Later] = status.st_mode & 07777;
    }
    EXPECT_EQ(modes[1], modes[0]);

    QString reason;
    EXPECT_FALSE(syncFolder(dir.filePath(QStringLiteral("missing")), &reason));
    EXPECT_EQ(reason, systemErrorText(ENOENT));
}

TEST(OpaquePng, TwoColoursGoAsOneBitWithTheFormSizeStored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Bitmap seal = paint(37, 21, [](int x, int y) { return (x * x + y) % 7 == 0 ? kInk : kWhite; });
    const Bitmap mixed = paint(37, 21, [](int x, int y) { return rgb(x * 6, y * 12, 99); });
    struct Case {
        const char* what;
        const Bitmap& image;
        QImage::Format stored;
    };
    const Case cases[] = {
        {"ink on paper", seal, QImage::Format_Mono},
        {"more colours than a palette holds", mixed, QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("seal.png"));
        QString reason;
        ASSERT_TRUE(writeOpaquePng(c.image, 40, path, FileSync::Later, &reason)) << reason.toStdString();
        const QImage read(path);
        EXPECT_EQ(read.format(), c.stored);
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), c.image.convertedTo(PixelDepth::Rgb32).image());
        EXPECT_EQ(read.dotsPerMeterX(), 925);  // 37 px over 40 mm
        EXPECT_EQ(read.dotsPerMeterY(), 525);
    }
}

} // namespace
} // namespace kalmor
