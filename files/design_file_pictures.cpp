#include "files/design_file_p.h"

#include "files/design_file_layout.h"

#include <QBuffer>
#include <QImage>

namespace kalmor::k80 {

int pictureSlotOfBlock(int block)
{
    return block < kCentrePictureCount ? kRingCount + 1 + block : block - kCentrePictureCount + 1;
}

QString pictureName(int block)
{
    if (block < kCentrePictureCount)
        return QStringLiteral("центральном рисунке %1").arg(block + 1);
    return QStringLiteral("рисунке подчёркивания строки %1").arg(block - kCentrePictureCount + 1);
}

QByteArray pictureBytes(const Bitmap& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.image().save(&buffer, "BMP");
    return bytes;
}

std::optional<Bitmap> pictureFromBytes(QByteArrayView bytes, bool centrePicture, QString* error)
{
    QImage image;
    if (!image.loadFromData(bytes, "BMP")) {
        if (error)
            *error = QStringLiteral("не является рисунком BMP");
        return std::nullopt;
    }
    Bitmap picture(image);
    // Centre pictures are masks of one bit per pixel whatever the file held.
    if (centrePicture && picture.depth() != PixelDepth::Mono1)
        picture = picture.convertedTo(PixelDepth::Mono1);
    return picture;
}

} // namespace kalmor::k80
