#include "design_file_fixtures.h"
#include "support/tiny_disk.h"

#include "files/bmp_codec.h"
#include "files/design_file.h"
#include "files/seal_image_export.h"

#include <functional>
#include <random>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// Noise does not compress: its PNG is far larger than the room left.
Bitmap noise(int side)
{
    Bitmap image(side, side, PixelDepth::Rgb32);
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, Colour(random() & 0xFFFFFF));
    return image;
}

class FullDisk : public TinyDiskTest {};

// Whether the disk is full from the first byte or runs out part-way, every
// writer says so in one line, keeps the old file and leaves no staging file.
TEST_F(FullDisk, WritersNameTheFullDiskAndKeepTheOldFiles)
{
    const DesignDocument design = richDocument();
    const Bitmap seal = noise(200);
    const Bitmap sixteen = seal.convertedTo(PixelDepth::Rgb565);
    // Smaller than one write buffer, larger than the room left: a buffered
    // write would meet the full disk only while committing.
    const Bitmap small = noise(80).convertedTo(PixelDepth::Rgb565);
    struct Writer {
        const char* name;
        const char* file;
        std::function<bool(const QString&, QString*)> write;
    };
    const Writer writers[] = {
        {"design file", "seal.k80",
         [&](const QString& path, QString* error) { return writeDesignFile(path, design, error); }},
        {"BMP", "seal.bmp",
         [&](const QString& path, QString* error) { return saveBmp(sixteen, path, error); }},
        {"small BMP", "small.bmp", [&](const QString& path, QString* error) { return saveBmp(small, path, error); }},
        {"PNG seal image", "seal.png",
         [&](const QString& path, QString* error) {
             return exportSealImage(seal, {path, SealImageFormat::Png}, 40, error);
         }},
    };
    const QByteArray old = "old content";
    for (const Writer& w : writers)
        place(QString::fromLatin1(w.file), old);
    const std::string onlyTheOldFiles = "filler seal.bmp seal.k80 seal.png small.bmp";

    constexpr qint64 kRooms[] = {0, 8192};
    for (const qint64 room : kRooms) {
        fillLeaving(room);
        ASSERT_FALSE(HasFatalFailure());
        for (const Writer& w : writers) {
            for (const QString& name : {QString::fromLatin1(w.file), QStringLiteral("new-") + QString::fromLatin1(w.file)}) {
                SCOPED_TRACE(::testing::Message() << w.name << " as " << name.toStdString() << ", room " << room);
                QString error;
                EXPECT_FALSE(w.write(path(name), &error));
                EXPECT_TRUE(namesAFullDisk(error)) << error.toStdString();
                EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << error.toStdString();
            }
            QFile kept(path(QString::fromLatin1(w.file)));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), old) << w.name;
        }
        EXPECT_EQ(entries().join(QLatin1Char(' ')).toStdString(), onlyTheOldFiles) << "room " << room;
    }
}

} // namespace
} // namespace kalmor
