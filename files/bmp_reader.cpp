/*
 * Turns BMP bytes into a Bitmap and reports the first fault as a message. checkBmp runs
 * bmp::readLayout and bmp::checkPixels without allocating and gives only the picture's size.
 * decodeBmp runs the same two checks, allocates a bitmap at the depth chosen from the layout,
 * decodes into it, and only then compares the header's declared sizes with the real byte count.
 * loadBmp reads the file up to kMaxFileSize, refuses a picture with more pixels than
 * picturePixelAllowance grants for that file size, and only then decodes it.
 */
#include "files/bmp_codec.h"
#include "files/bmp_reader_p.h"
#include "files/whole_file.h"

#include <QCoreApplication>

#include <algorithm>

namespace kalmor {

namespace {

// Larger files cannot hold a picture within the pixel limit, whatever their variant.
constexpr qint64 kMaxFileSize = 4 * kBmpMaxPixels + (1 << 20);

// Stores the message only when the caller asked for one, and returns nothing so that each failure
// is a single return statement.
std::optional<Bitmap> failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

// A 1-bit layout whose two palette entries are exactly 0 and kWhite, in either order, becomes
// Mono1. A 5-6-5 bit-field layout stays Rgb565. Every other layout, including other two-colour
// palettes, becomes Rgb32.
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

// Reports the layout's size only when both checks pass, so a header that lies about its size never
// reaches an allocation.
std::optional<QSize> checkBmp(QByteArrayView bytes, QString* error)
{
    bmp::Layout layout;
    QString message;
    if (!bmp::readLayout(bytes, layout, message) || !bmp::checkPixels(bytes, layout, message)) {
        if (error)
            *error = message;
        return std::nullopt;
    }
    return QSize(layout.width, layout.height);
}

// Repeats checkBmp's checks because it can be called directly, without them.
std::optional<Bitmap> decodeBmp(QByteArrayView bytes, QString* error)
{
    bmp::Layout layout;
    QString message;
    if (!bmp::readLayout(bytes, layout, message) || !bmp::checkPixels(bytes, layout, message))
        return failed(error, message);

    Bitmap bitmap(layout.width, layout.height, depthFor(layout));
    // A null bitmap here is reported as not enough memory for width × height points.
    if (bitmap.isNull())
        return failed(error, QCoreApplication::translate("kalmor::BmpCodec",
                                                         "Недостаточно памяти для изображения %1 × %2 точек")
                                 .arg(layout.width)
                                 .arg(layout.height));
    if (!bmp::decodePixels(bytes, layout, bitmap, message))
        return failed(error, message);
    // Checked last, so that a cut-off file reports the missing pixels instead.
    if (layout.declaredImageSize > std::uint64_t(bytes.size() - layout.pixelOffset))
        return failed(error, bmp::corrupt(QCoreApplication::translate("kalmor::BmpCodec",
                                                                      "размер изображения в заголовке больше самого файла")));
    // Like the image size above, this is checked only after the pixels decode.
    if (layout.declaredFileSize > std::uint64_t(bytes.size()))
        return failed(error, bmp::corrupt(QCoreApplication::translate("kalmor::BmpCodec",
                                                                      "размер файла в заголовке больше самого файла")));
    return bitmap;
}

// Allows 8,000,000 pixels plus 4 per file byte, capped at 32,000,000. For example, a
// 1,000,000-byte file may hold 12,000,000 pixels, and any file of 6,000,000 bytes or more reaches
// the cap. A negative size counts as zero.
long long picturePixelAllowance(qint64 fileBytes)
{
    constexpr long long kFreePixels = 8'000'000;
    constexpr long long kPixelsPerFileByte = 4;
    constexpr long long kMostPixels = 32'000'000;
    return std::min(kMostPixels, kFreePixels + kPixelsPerFileByte * std::max<qint64>(0, fileBytes));
}

std::optional<Bitmap> loadBmp(const QString& path, QString* error)
{
    QString reason;
    // Reads at most kMaxFileSize bytes; any failure's reason is wrapped into the could-not-open
    // message.
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxFileSize, &reason);
    if (!bytes)
        return failed(error, QCoreApplication::translate("kalmor::BmpCodec", "Не удалось открыть файл: %1").arg(reason));
    // checkBmp writes its own message into error.
    const std::optional<QSize> size = checkBmp(*bytes, error);
    if (!size)
        return std::nullopt;
    const long long allowance = picturePixelAllowance(bytes->size());
    // The product is taken in qint64 so that width × height cannot overflow int. For example, 4000
    // × 3000 = 12,000,000 pixels needs a file of at least 1,000,000 bytes.
    if (qint64(size->width()) * size->height() > allowance)
        return failed(error, QCoreApplication::translate("kalmor::BmpCodec",
                                                         "Изображение %1 × %2 точек слишком велико для файла в %3 байт: "
                                                         "такой файл может описывать не больше %4 точек")
                                 .arg(size->width())
                                 .arg(size->height())
                                 .arg(bytes->size())
                                 .arg(allowance));
    return decodeBmp(*bytes, error);
}

} // namespace kalmor
