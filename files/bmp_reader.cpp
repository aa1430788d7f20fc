#include "files/bmp_codec.h"
#include "files/bmp_reader_p.h"

#include <QFile>

namespace kalmor {

namespace {

// Larger files cannot hold a picture within the pixel limit, whatever their variant.
constexpr qint64 kMaxFileSize = 4 * kBmpMaxPixels + (1 << 20);

std::optional<Bitmap> failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

PixelDepth depthFor(const bmp::Layout& layout)
{
    const std::vector<Colour>& p = layout.palette;
    if (layout.bitCount == 1 && p.size() == 2
        && ((p[0] == 0 && p[1] == kWhite) || (p[0] == kWhite && p[1] == 0)))
        return PixelDepth::Mono1;
    if (layout.isRgb565())
        return PixelDepth::Rgb565;
    return PixelDepth::Rgb32;
}

} // namespace

std::optional<Bitmap> decodeBmp(QByteArrayView bytes, QString* error)
{
    bmp::Layout layout;
    QString message;
    if (!bmp::readLayout(bytes, layout, message))
        return failed(error, message);

    Bitmap bitmap(layout.width, layout.height, depthFor(layout));
    if (bitmap.isNull())
        return failed(error, QStringLiteral("Недостаточно памяти для изображения %1 × %2 точек")
                                 .arg(layout.width)
                                 .arg(layout.height));
    const bool rle = layout.compression == bmp::kRle8 || layout.compression == bmp::kRle4;
    const bool decoded = rle ? bmp::decodeRle(bytes, layout, bitmap, message)
                             : bmp::decodeUncompressed(bytes, layout, bitmap, message);
    if (!decoded)
        return failed(error, message);
    // Checked last, so that a cut-off file reports the missing pixels instead.
    if (layout.declaredImageSize > std::uint64_t(bytes.size() - layout.pixelOffset))
        return failed(error, bmp::corrupt(QStringLiteral("размер изображения в заголовке больше самого файла")));
    if (layout.declaredFileSize > std::uint64_t(bytes.size()))
        return failed(error, bmp::corrupt(QStringLiteral("размер файла в заголовке больше самого файла")));
    return bitmap;
}

std::optional<Bitmap> loadBmp(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(error, QStringLiteral("Не удалось открыть файл: ") + file.errorString());
    if (file.size() > kMaxFileSize)
        return failed(error, QStringLiteral("Файл слишком велик для изображения"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failed(error, QStringLiteral("Не удалось прочитать файл: ") + file.errorString());
    return decodeBmp(bytes, error);
}

} // namespace kalmor
