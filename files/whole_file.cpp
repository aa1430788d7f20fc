#include "files/whole_file.h"

#include "files/file_error.h"

#include <QCoreApplication>
#include <QFile>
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

bool replaceFile(const QString& path, QByteArrayView bytes, QString* reason)
{
    return replaceFileInParts(path, [bytes](const PutBytes& put) { return put(bytes); }, reason);
}

bool replaceFileInParts(const QString& path, const std::function<bool(const PutBytes& put)>& write,
                        QString* reason)
{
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

} // namespace kalmor
