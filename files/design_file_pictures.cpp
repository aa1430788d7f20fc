#include "files/design_file_p.h"

#include "files/bmp_codec.h"
#include "files/design_file_layout.h"

#include <QCoreApplication>

namespace kalmor::k80 {

int pictureSlotOfBlock(int block)
{
    return block < kCentrePictureCount ? kRingCount + 1 + block : block - kCentrePictureCount + 1;
}

QString pictureName(int block)
{
    //: A place in a design file, filling "в %1" of the file's error messages.
    if (block < kCentrePictureCount)
        return QCoreApplication::translate("kalmor::DesignFile", "центральном рисунке %1").arg(block + 1);
    //: A place in a design file, filling "в %1" of the file's error messages.
    return QCoreApplication::translate("kalmor::DesignFile", "рисунке подчёркивания строки %1")
        .arg(block - kCentrePictureCount + 1);
}

QString richTextName(int block)
{
    // Places in a design file, filling "в %1" of the file's error messages.
    const char* names[] = {QT_TRANSLATE_NOOP("kalmor::DesignFile", "тексте верхних строк"),
                           QT_TRANSLATE_NOOP("kalmor::DesignFile", "тексте нижних строк"),
                           QT_TRANSLATE_NOOP("kalmor::DesignFile", "тексте в центре")};
    return QCoreApplication::translate("kalmor::DesignFile", names[block]);
}

QByteArray pictureBytes(const Bitmap& picture, const PictureSource& source, bool centrePicture)
{
    if (!source.bytes.isEmpty() && !picture.isNull()) {
        if (picture.image().cacheKey() == source.imageKey)
            return source.bytes;
        // Touched but perhaps not changed (a detach without a write): the
        // bytes still serve when they decode to exactly these pixels.
        long long pixelsLeft = qint64(picture.width()) * picture.height();
        const std::optional<Bitmap> read = pictureFromBytes(source.bytes, centrePicture, pixelsLeft, 0, nullptr);
        if (read && *read == picture)
            return source.bytes;
    }
    return encodeBmp(picture);
}

std::optional<Bitmap> pictureFromBytes(QByteArrayView bytes, bool centrePicture, long long& pixelsLeft,
                                       long long allowance, QString* error)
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
            *error = QCoreApplication::translate("kalmor::DesignFile",
                                                 "рисунок %1 × %2 точек не помещается: все рисунки файла вместе "
                                                 "могут занимать не больше %3 точек")
                         .arg(size->width())
                         .arg(size->height())
                         .arg(allowance);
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
