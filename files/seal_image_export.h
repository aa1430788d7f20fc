#pragma once

#include <QString>

class QImage;

namespace kalmor {

class Bitmap;

enum class SealImageFormat {
    Bmp16,  // 16 bits per pixel, exactly the image's pixels
    Jpeg,
    Png,    // untouched background transparent, physical size stored
};

struct SealImageTarget {
    QString fileName;
    SealImageFormat format = SealImageFormat::Bmp16;

    bool operator==(const SealImageTarget&) const = default;
};

// The file "Сохранить рисунок печати" writes for the name the user chose
// and the dialog entry (BMP or JPEG) that was selected:
//   a name ending in ".png" (any case) is written as PNG, as typed;
//   the JPEG entry appends ".jpg" unless the name ends in ".jpg" or
//     ".jpeg" (any case);
//   otherwise ".bmp" is appended unless the name contains ".bmp" anywhere
//     (exact case), so "my.bmp.copy" is taken as typed.
SealImageTarget sealImageTarget(const QString& chosenName, bool jpegEntry);

// Writes the image to target. formSizeMm is the physical side of the
// image, stored in a PNG as its resolution. The file is replaced only when
// the whole new content is written; on failure message says why.
bool exportSealImage(const Bitmap& image, const SealImageTarget& target, int formSizeMm, QString* message);

// Encodes image in a Qt image format ("png", "jpg") at quality (-1: the
// format's default) and replaces the file at path with it whole. On failure
// *reason says why, without the file's name.
bool writeImageFile(const QImage& image, const QString& path, const char* format, int quality, QString* reason);

} // namespace kalmor
