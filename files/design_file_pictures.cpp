#include "files/design_file_p.h"

#include "files/bmp_codec.h"
#include "files/design_file_layout.h"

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

QString richTextName(int block)
{
    const char* names[] = {"тексте верхних строк", "тексте нижних строк", "тексте в центре"};
    return QString::fromUtf8(names[block]);
}

QByteArray pictureBytes(const Bitmap& picture)
{
    return encodeBmp(picture);
}

std::optional<Bitmap> pictureFromBytes(QByteArrayView bytes, bool centrePicture, long long& pixelsLeft,
                                       QString* error)
{
    // An empty block stands for a slot without a picture.
    if (bytes.isEmpty())
        return Bitmap();
    const std::optional<QSize> size = checkBmp(bytes, error);
    if (!size)
        return std::nullopt;
    const long long pixels = qint64(size->width()) * size->height();
    if (pixels > pixelsLeft) {
        if (error)
            *error = QStringLiteral("рисунок %1 × %2 точек не помещается: все рисунки файла вместе "
                                    "могут занимать не больше %3 точек")
                         .arg(size->width())
                         .arg(size->height())
                         .arg(kPicturePixelsPerFile);
        return std::nullopt;
    }
    pixelsLeft -= pixels;
    auto picture = decodeBmp(bytes, error);
    // Centre pictures are masks of one bit per pixel whatever the file held.
    if (picture && centrePicture && picture->depth() != PixelDepth::Mono1)
        picture = picture->convertedTo(PixelDepth::Mono1);
    return picture;
}

} // namespace kalmor::k80
