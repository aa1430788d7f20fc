#include "files/temp_files.h"

#include "files/file_error.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace kalmor {

namespace {

QString privateDirTemplate(const QString& baseDir)
{
    return QDir(baseDir).filePath(QStringLiteral("kalmor-XXXXXX"));
}

} // namespace

TempFiles::TempFiles(const QString& baseDir)
    : dir_(privateDirTemplate(baseDir))
{
    // QTemporaryDir creates the directory atomically with mode 0700 and a
    // fresh random name, so nobody else can have prepared it.
    const int savedErrno = errno;
    if (!dir_.isValid())
        error_ = QStringLiteral("Не удалось создать временную папку в «%1»: %2")
                     .arg(QDir::toNativeSeparators(baseDir), fileErrorText(dir_.errorString(), savedErrno));
}

bool TempFiles::isValid() const
{
    return dir_.isValid();
}

QString TempFiles::errorString() const
{
    return error_;
}

QString TempFiles::dir() const
{
    return dir_.isValid() ? dir_.path() + QLatin1Char('/') : QString();
}

QString TempFiles::newSealSnapshotPath() const
{
    return dir_.isValid() ? dir_.filePath(QStringLiteral("kalmornew")) : QString();
}

QString TempFiles::scratchPath() const
{
    return dir_.isValid() ? dir_.filePath(QStringLiteral("kalmortemp")) : QString();
}

QString TempFiles::undoBitmapPath(int step) const
{
    return dir_.isValid()
        ? dir_.filePath(QStringLiteral("kalmorundo%1.bmp").arg(step))
        : QString();
}

QStringList TempFiles::removeAll(int undoDepth)
{
    QStringList removed;
    if (!dir_.isValid())
        return removed;

    auto removeFile = [&removed](const QString& path) {
        if (QFile::remove(path))
            removed << path;
    };
    removeFile(newSealSnapshotPath());
    removeFile(scratchPath());
    for (int step = undoDepth; step > 0; --step)
        removeFile(undoBitmapPath(step));

    // The directory is ours alone: whatever else is left in it goes too.
    dir_.remove();
    return removed;
}

} // namespace kalmor
