/*
 * Keeps undo snapshots of the seal image as BMP files, level n at pathOf_(n) for n = 1 .. depth_.
 * push writes level depth_ + 1 and only then counts it, so a failed write leaves the depth as it
 * was. pop reads the top level, deletes its file and lowers the depth. clear removes levels from
 * the top down. Failures are described through the optional error string.
 */
#include "workshop/undo_stack.h"

#include "files/bmp_codec.h"
#include "files/file_error.h"
#include "raster/raster_surface.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

namespace kalmor {

UndoStack::UndoStack(PathOf pathOf, int depth)
    : pathOf_(std::move(pathOf))
    , depth_(depth > 0 ? depth : 0)
{
}

bool UndoStack::push(const Bitmap& image, QString* error)
{
    // An empty path from pathOf_ counts as a failure. With no reason from saveBmp, the message
    // falls back to saying that there is no temporary directory.
    const QString path = pathOf_(depth_ + 1);
    QString why;
    if (path.isEmpty() || !saveBmp(image, path, &why)) {
        if (error) {
            const QString reason =
                why.isEmpty() ? QCoreApplication::translate("kalmor::UndoStack", "нет временного каталога") : why;
            *error = QCoreApplication::translate("kalmor::UndoStack", "Не удалось сохранить шаг отмены %1: %2")
                         .arg(QFileInfo(path).fileName(), reason);
        }
        return false;
    }
    ++depth_;
    return true;
}

bool UndoStack::pop(Bitmap& image, QString* error)
{
    if (depth_ <= 0) {
        if (error)
            *error = QCoreApplication::translate("kalmor::UndoStack", "Нечего отменять");
        return false;
    }
    // Only the top level is read; the levels below stay on disk untouched.
    const QString path = pathOf_(depth_);
    QString why;
    std::optional<Bitmap> loaded = loadBmp(path, &why);
    if (!loaded) {
        if (error)
            *error = QCoreApplication::translate("kalmor::UndoStack", "Не удалось прочитать шаг отмены %1: %2")
                         .arg(QFileInfo(path).fileName(), why);
        return false;
    }
    // The snapshot was written from the 16-bit image and reads back as one;
    // anything else (a file replaced behind our back) is brought to 16 bits
    // so that the tools keep seeing the background as white.
    image = loaded->depth() == PixelDepth::Rgb565 ? std::move(*loaded) : loaded->convertedTo(PixelDepth::Rgb565);
    QFile::remove(path);
    --depth_;
    return true;
}

bool UndoStack::clear(QString* error)
{
    // On a failed removal the depth stops at the level that could not be removed, keeping the
    // levels below it counted, so a later clear retries from there. A file that is already gone
    // counts as removed.
    while (depth_ > 0) {
        const QString path = pathOf_(depth_);
        QFile file(path);
        // errno is zeroed so that fileErrorText sees only what this removal set.
        errno = 0;
        if (file.exists() && !file.remove()) {
            if (error)
                *error = QCoreApplication::translate("kalmor::UndoStack", "Не удалось удалить %1: %2")
                             .arg(path, fileErrorText(file.errorString(), errno));
            return false;
        }
        --depth_;
    }
    return true;
}

} // namespace kalmor
