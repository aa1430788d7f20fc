/*
 * Writes a seal bitmap to a file as 16-bit BMP, JPEG or PNG. sealImageTarget picks the format and
 * final file name from the user's name and dialog entry. exportSealImage converts the pixels and
 * dispatches on the format. JPEG and PNG go through writeImageFile, which encodes in memory and
 * then hands the bytes to replaceFile. Failures come back as user messages that include the file
 * name.
 */
#include "files/seal_image_export.h"

#include "files/bmp_codec.h"
#include "files/file_error.h"
#include "files/whole_file.h"
#include "raster/raster_surface.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cerrno>
#include <cmath>

namespace kalmor {

namespace {

constexpr int kJpegQuality = 95;  // seal lines are thin: keep the artefacts low

// Ink on a transparent ground: every pixel that reads pure white, which is
// the untouched background of a 16-bit image, lets the paper show through.
QImage transparentCopy(const Bitmap& image)
{
    QImage out(image.width(), image.height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // 16-bit pixels are read straight from the scan line. Each 5- or 6-bit field is widened to
        // 8 bits by repeating its high bits: r5 = 31 gives 248|7 = 255, and r5 = 16 gives 128|4 =
        // 132.
        if (image.depth() == PixelDepth::Rgb565) {
            const auto* in = reinterpret_cast<const quint16*>(image.image().constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const quint16 v = in[x];
                // 0xFFFF has every bit set, that is white, and becomes fully transparent.
                if (v == 0xFFFF) {
                    row[x] = qRgba(255, 255, 255, 0);
                    continue;
                }
                const int r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
                row[x] = qRgb(r5 << 3 | r5 >> 2, g6 << 2 | g6 >> 4, b5 << 3 | b5 >> 2);
            }
        } else {
            // Other depths go through pixel() and compare against kWhite.
            for (int x = 0; x < image.width(); ++x) {
                const Colour c = image.pixel(x, y);
                row[x] = c == kWhite ? qRgba(255, 255, 255, 0) : qRgb(redOf(c), greenOf(c), blueOf(c));
            }
        }
    }
    return out;
}

bool writeWithQt(const QImage& image, const QString& fileName, const char* format, int quality, QString* message)
{
    QString reason;
    // writeImageFile leaves the file name out of its reason, so it is added here.
    if (writeImageFile(image, fileName, format, quality, &reason))
        return true;
    if (message)
        *message = QCoreApplication::translate("kalmor::SealImageExport", "Не удалось записать файл %1: %2")
                       .arg(fileName, reason);
    return false;
}

} // namespace

bool writeImageFile(const QImage& image, const QString& path, const char* format, int quality, QString* reason)
{
    // Encoded in memory first: the encoder then never meets a failing disk,
    // whose errors it would report without the cause (and libpng on stderr).
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // Cleared so that a value left by an earlier call is not passed to fileErrorText as this
    // failure's cause.
    errno = 0;
    if (!writer.write(image)) {
        if (reason)
            *reason = fileErrorText(writer.errorString(), errno);
        return false;
    }
    // Only a fully encoded image reaches the file; replaceFile's reason is passed straight
    // through.
    return replaceFile(path, encoded, reason);
}

SealImageTarget sealImageTarget(const QString& chosenName, bool jpegEntry)
{
    // PNG is tested first, so a ".png" name wins even with the JPEG entry selected.
    if (chosenName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return {chosenName, SealImageFormat::Png};
    if (jpegEntry) {
        const bool named = chosenName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
            || chosenName.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
        return {named ? chosenName : chosenName + QLatin1String(".jpg"), SealImageFormat::Jpeg};
    }
    // The test is case-sensitive and matches anywhere, so "seal.BMP" becomes "seal.BMP.bmp".
    const bool named = chosenName.contains(QLatin1String(".bmp"), Qt::CaseSensitive);
    return {named ? chosenName : chosenName + QLatin1String(".bmp"), SealImageFormat::Bmp16};
}

bool exportSealImage(const Bitmap& image, const SealImageTarget& target, int formSizeMm, QString* message)
{
    if (image.isNull()) {
        if (message)
            *message = QCoreApplication::translate("kalmor::SealImageExport", "Нет изображения для сохранения");
        return false;
    }
    switch (target.format) {
    case SealImageFormat::Bmp16: {
        // Converted only when not already RGB565, so the BMP always stores 16-bit pixels.
        const Bitmap sixteen = image.depth() == PixelDepth::Rgb565 ? image : image.convertedTo(PixelDepth::Rgb565);
        QString why;
        if (!saveBmp(sixteen, target.fileName, &why)) {
            if (message)
                *message = QStringLiteral("%1: %2").arg(target.fileName, why);
            return false;
        }
        return true;
    }
    case SealImageFormat::Jpeg:
        // Encoded from an RGB32 copy at kJpegQuality.
        return writeWithQt(image.image().convertToFormat(QImage::Format_RGB32), target.fileName, "jpg",
                           kJpegQuality, message);
    case SealImageFormat::Png: {
        QImage png = transparentCopy(image);
        // The image spans the form size: that many millimetres for its side.
        if (formSizeMm > 0) {
            png.setDotsPerMeterX(int(std::lround(image.width() * 1000.0 / formSizeMm)));
            png.setDotsPerMeterY(int(std::lround(image.height() * 1000.0 / formSizeMm)));
        }
        // -1 asks for the PNG encoder's default quality.
        return writeWithQt(png, target.fileName, "png", -1, message);
    }
    }
    // Reached only for a value outside the enum's three cases.
    return false;
}

} // namespace kalmor
