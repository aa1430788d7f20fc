#include "files/temp_files.h"

#include "files/file_error.h"
#include "files/process_alive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalmor {

namespace {

QString privateDirTemplate(const QString& baseDir)
{
    return QDir(baseDir).filePath(
        QStringLiteral("kalmor-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
}

// Deep enough for anything the program puts there; a deeper tree is left
// rather than spending a descriptor per level without bound.
constexpr int kMaxRemovalDepth = 16;

// Empties and removes the directory name inside parentFd. Every step goes
// through a descriptor opened with O_NOFOLLOW and the *at calls, so a link
// planted anywhere in the tree, even swapped in midway, is deleted as a link
// and never followed. Other file systems mounted inside are not entered.
bool removeTree(int parentFd, const char* name, dev_t device, int depth)
{
    if (depth > kMaxRemovalDepth)
        return false;
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat self {};
    if (::fstat(fd, &self) != 0 || self.st_dev != device) {
        ::close(fd);
        return false;
    }
    DIR* dir = ::fdopendir(fd);  // owns fd from here on
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* child = entry->d_name;
        if (qstrcmp(child, ".") == 0 || qstrcmp(child, "..") == 0)
            continue;
        struct stat info {};
        if (::fstatat(fd, child, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            removeTree(fd, child, device, depth + 1);
        else
            ::unlinkat(fd, child, 0);
    }
    ::closedir(dir);
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

} // namespace

TempFiles::TempFiles(const QString& baseDir)
    : dir_(privateDirTemplate(baseDir))
{
    // QTemporaryDir creates the directory atomically with mode 0700 and a
    // fresh random name, so nobody else can have prepared it.
    const int savedErrno = errno;
    if (!dir_.isValid())
        error_ = QCoreApplication::translate("kalmor::TempFiles", "Не удалось создать временную папку в «%1»: %2")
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

QStringList TempFiles::removeStaleTempDirs(const QString& baseDir)
{
    static const QRegularExpression pattern(QStringLiteral("^kalmor-([0-9]+)-[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QByteArray base = QFile::encodeName(baseDir);
    const int baseFd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0)
        return removed;
    const QDir dir(baseDir);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const std::optional<qint64> pid = parseProcessId(match.capturedView(1));
        if (!pid || processAlive(*pid))
            continue;
        const QByteArray entry = QFile::encodeName(name);
        struct stat info {};
        if (::fstatat(baseFd, entry.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // In a shared /tmp another user's folder of the same name is theirs.
        if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
            continue;
        if (removeTree(baseFd, entry.constData(), info.st_dev, 0))
            removed << dir.filePath(name);
    }
    ::close(baseFd);
    return removed;
}

} // namespace kalmor
