/*
 * Opens a BMP and turns it into a seal mask with uncolor at the given threshold; a file that loads
 * but holds no image is refused like one that cannot be read.
 */
#include "files/picture_mask_file.h"

#include "files/bmp_codec.h"
#include "render/picture_mask.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kalmor {

std::optional<Bitmap> loadPictureMask(const QString& path, std::uint8_t threshold, QString* error)
{
    QString reason;
    std::optional<Bitmap> loaded = loadBmp(path, &reason);
    if (loaded && loaded->isNull()) {
        loaded.reset();
        reason = QCoreApplication::translate("kalmor::PictureMaskFile", "в файле нет рисунка");
    }
    // Only the file's name, not its full path, goes into the message.
    if (!loaded) {
        if (error)
            *error = QCoreApplication::translate("kalmor::PictureMaskFile", "Рисунок «%1» не открыт: %2")
                         .arg(QFileInfo(path).fileName(), reason);
        return std::nullopt;
    }
    return uncolor(*loaded, threshold);
}

} // namespace kalmor
