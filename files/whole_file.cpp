#include "files/whole_file.h"

#include "files/file_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalmor {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Why a path that opened is still not a file to read.
QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("kalmor::WholeFile", "это папка, а не файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("kalmor::WholeFile", "это устройство, а не файл");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("kalmor::WholeFile", "это канал, а не файл");
    return QCoreApplication::translate("kalmor::WholeFile", "это не обычный файл");
}

std::nullopt_t refused(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return std::nullopt;
}

bool failedWith(QString* reason, int errnum)
{
    if (reason)
        *reason = fileErrorText(QString(), errnum);
    return false;
}

// Writes all of part, through short writes and signals.
bool writeAll(int fd, QByteArrayView part)
{
    const char* data = part.data();
    qsizetype left = part.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, data, size_t(left));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        left -= wrote;
    }
    return true;
}

// The staging file QSaveFile would make, "path.XXXXXX" beside the file,
// without QSaveFile's flush before the rename, which it always makes.
bool replaceUnflushed(const QString& path, const std::function<bool(const PutBytes& put)>& write, QString* reason)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool replacing = ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // Private until it takes the old file's permissions; a new file gets
    // what the umask leaves of rw for all, as any file made here.
    const mode_t mode = replacing ? 0600 : 0666;
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray staging;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        staging = target + '.';
        for (int i = 0; i < 6; ++i)
            staging += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
        fd = ::open(staging.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return failedWith(reason, errno);
    }
    if (fd < 0)
        return failedWith(reason, EEXIST);
    int savedErrno = 0;
    const PutBytes put = [&](QByteArrayView part) {
        errno = 0;
        if (writeAll(fd, part))
            return true;
        savedErrno = errno;
        return false;
    };
    bool written = write(put);
    if (written && replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
        savedErrno = errno;
        written = false;
    }
    // Without a flush, close reports no write-back failures; syncFolder does.
    ::close(fd);
    if (written && ::rename(staging.constData(), target.constData()) == 0)
        return true;
    if (written)
        savedErrno = errno;
    ::unlink(staging.constData());
    return failedWith(reason, savedErrno);
}

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason)
{
    // Non-blocking, so that opening a pipe does not wait for a writer; the
    // type is then checked on what was opened, not on the name.
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0)
        return refused(reason, systemErrorText(errno));
    struct stat status {};
    if (::fstat(file.fd(), &status) != 0)
        return refused(reason, systemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        return refused(reason, notRegularReason(status.st_mode));
    const QString tooLarge = QCoreApplication::translate("kalmor::WholeFile", "файл слишком велик");
    if (status.st_size > maxBytes)
        return refused(reason, tooLarge);

    // One byte more than the size told shows a file that grew meanwhile.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes)
                return refused(reason, tooLarge);
            bytes.resize(qsizetype(std::min<qint64>(qint64(have) * 2, maxBytes + 1)));
        }
        const ssize_t got = ::read(file.fd(), bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(reason, systemErrorText(errno));
        if (got == 0)
            break;
        have += got;
    }
    bytes.truncate(have);
    return bytes;
}

bool replaceFile(const QString& path, QByteArrayView bytes, QString* reason, FileSync sync)
{
    return replaceFileInParts(path, [bytes](const PutBytes& put) { return put(bytes); }, reason, sync);
}

bool replaceFileInParts(const QString& path, const std::function<bool(const PutBytes& put)>& write,
                        QString* reason, FileSync sync)
{
    if (sync == FileSync::Later)
        return replaceUnflushed(path, write, reason);
    auto failed = [&](const QSaveFile& file, int savedErrno) {
        if (reason)
            *reason = fileErrorText(file.errorString(), savedErrno);
        return false;
    };
    // Without commit() the staging file is removed when file goes out of scope.
    QSaveFile file(path);
    errno = 0;
    // Unbuffered: each part goes straight to the file, and a write that
    // fails must fail there, with its errno, not later inside commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file, errno);
    int writeErrno = 0;
    const PutBytes put = [&](QByteArrayView part) {
        errno = 0;
        if (file.write(part.data(), part.size()) == part.size())
            return true;
        writeErrno = errno;
        return false;
    };
    if (!write(put))
        return failed(file, writeErrno);
    errno = 0;
    if (!file.commit())
        return failed(file, errno);
    return true;
}

bool syncFolder(const QString& folder, QString* reason)
{
    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd() < 0)
        return failedWith(reason, errno);
    // One flush of the whole file system: the files' contents and the
    // folder's renames reach the disk together, and a write-back that
    // failed since any of them was written is told here.
    if (::syncfs(dir.fd()) != 0)
        return failedWith(reason, errno);
    // The folder itself as well, for file systems whose syncfs leaves
    // folders out; one that cannot flush a folder says EINVAL.
    if (::fsync(dir.fd()) != 0 && errno != EINVAL)
        return failedWith(reason, errno);
    return true;
}

} // namespace kalmor
