/*
 * Keeps a batch's labels in a partial file beside the final one and publishes them by rename.
 * start() moves FILE and any left-over partial file out of the way and opens a fresh partial file.
 * append() then adds whole lines and stops taking lines after the first failure. finish() flushes,
 * closes and renames the partial file over FILE. The descriptor, the byte count of whole lines and
 * the failure text are the state these calls share, and they run in that order: start, any number
 * of appends, then finish.
 */
#include "files/labels_file.h"

#include "files/file_error.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalmor {

namespace {

// Paths reach the system calls in the local file-system encoding that QFile uses.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// lstat, so that a link is seen as the link: it is moved, never followed.
bool exists(const QByteArray& path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

// Sets *reason only when the caller passed one, and returns false so that a failing step can end
// with return failWith(...).
bool failWith(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// Adds the system's text for the current errno to the description of what was being done.
bool failWithErrno(QString* reason, const QString& what)
{
    return failWith(reason, QStringLiteral("%1: %2").arg(what, systemErrorText(errno)));
}

} // namespace

LabelsFile::LabelsFile(const QString& path) : path_(path) {}

LabelsFile::~LabelsFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// movedAside is written without a check, so it must not be null, while reason may be. FILE is
// moved first, so that it rather than the partial file ends up as FILE.old, and rename replaces
// any older FILE.old.
bool LabelsFile::start(QString* movedAside, QString* reason)
{
    const QByteArray current = native(path_);
    const QByteArray partial = native(partialPath());
    const QByteArray old = native(oldPath());
    movedAside->clear();
    if (exists(current)) {
        if (::rename(current.constData(), old.constData()) != 0)
            return failWithErrno(reason, QCoreApplication::translate("kalmor::LabelsFile", "cannot move %1 aside to %2")
                                             .arg(path_, oldPath()));
        *movedAside = path_;
    }
    if (exists(partial)) {
        // What a killed batch left: the labels of images this batch may
        // replace, and too recent to be thrown away while nothing else is kept.
        if (movedAside->isEmpty()) {
            // Taken only when no FILE was moved, so FILE.old never ends up holding the labels of
            // two earlier batches.
            if (::rename(partial.constData(), old.constData()) != 0)
                return failWithErrno(reason, QCoreApplication::translate("kalmor::LabelsFile", "cannot move %1 aside to %2")
                                                 .arg(partialPath(), oldPath()));
            *movedAside = partialPath();
        } else if (::unlink(partial.constData()) != 0) {
            return failWithErrno(reason, QCoreApplication::translate("kalmor::LabelsFile", "cannot remove %1")
                                             .arg(partialPath()));
        }
    }
    // A new file of our own: nothing put there meanwhile is written through.
    fd_ = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // O_EXCL makes the open fail if a partial file appeared again after the checks above; the 0666
    // mode is still reduced by the umask.
    if (fd_ < 0)
        return failWithErrno(reason, QCoreApplication::translate("kalmor::LabelsFile", "cannot write %1")
                                         .arg(partialPath()));
    return true;
}

bool LabelsFile::append(QByteArrayView line, QString* reason)
{
    if (!failure_.isEmpty())
        return failWith(reason, failure_);
    if (fd_ < 0)
        return failWith(reason, QCoreApplication::translate("kalmor::LabelsFile", "%1 is not open")
                                    .arg(partialPath()));
    qsizetype written = 0;
    // Loops because write may take fewer bytes than asked; an interrupted call is retried, and a
    // call that writes nothing is treated as a full disk.
    while (written < line.size()) {
        const ssize_t put = ::write(fd_, line.data() + written, size_t(line.size() - written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // errno is saved before ftruncate can change it; truncating to size_, the end of the
            // last whole line, and seeking there drops the piece that was cut short.
            const int savedErrno = put < 0 ? errno : ENOSPC;
            // The piece already written would read as a broken line.
            if (written > 0 && ::ftruncate(fd_, size_) == 0)
                ::lseek(fd_, size_, SEEK_SET);
            // Kept in failure_, so every later append reports this same error without writing
            // anything.
            failure_ = QCoreApplication::translate("kalmor::LabelsFile", "cannot write %1: %2")
                           .arg(partialPath(), systemErrorText(savedErrno));
            return failWith(reason, failure_);
        }
        written += put;
    }
    // size_ grows only once the whole line is in, which keeps it on a line boundary.
    size_ += written;
    return true;
}

bool LabelsFile::finish(QString* reason)
{
    if (fd_ < 0)
        return failWith(reason, QCoreApplication::translate("kalmor::LabelsFile", "%1 is not open")
                                    .arg(partialPath()));
    // Once, not per line: the rename must not outrun the lines it publishes.
    const bool synced = ::fdatasync(fd_) == 0;
    // errno is read right after each call, because close may overwrite what fdatasync set.
    const int syncErrno = errno;
    const bool closed = ::close(fd_) == 0;
    const int closeErrno = errno;
    // Cleared whether or not close worked, so the destructor never closes the descriptor twice and
    // a second finish() reports the file as not open.
    fd_ = -1;
    if (!synced || !closed) {
        // Reports fdatasync's cause when it failed, else close's; the partial file then stays and
        // FILE is not replaced.
        errno = synced ? closeErrno : syncErrno;
        return failWithErrno(reason, QCoreApplication::translate("kalmor::LabelsFile", "cannot write %1")
                                         .arg(partialPath()));
    }
    // The partial file sits in the same directory as FILE, so rename replaces FILE in one step and
    // a reader sees either the old labels or all of the new ones.
    if (::rename(native(partialPath()).constData(), native(path_).constData()) != 0)
        return failWithErrno(reason, QCoreApplication::translate("kalmor::LabelsFile", "cannot rename %1 to %2")
                                         .arg(partialPath(), path_));
    return true;
}

} // namespace kalmor
