/*
 * Loads a picture mask from a fixed file in dir and copies it into each centre picture slot; if
 * loading fails, the design is left as it was.
 */
#include "files/startup_picture.h"

#include "files/picture_mask_file.h"
#include "model/seal_design.h"
#include "render/picture_mask.h"

#include <QDir>

namespace kalmor {

bool applyStartupPicture(SealDesign& design, const QString& dir)
{
    const QString path = QDir(dir).filePath(QString::fromLatin1(kStartupPictureName));
    const std::optional<Bitmap> mask = loadPictureMask(path, kDefaultMaskThreshold, nullptr);
    if (!mask)
        return false;
    for (int n = 1; n <= kCentrePictureCount; ++n)
        design.pictures.centrePicture(n) = *mask;
    return true;
}

} // namespace kalmor
