/*
 * Writes and finds crash-recovery design files that are named by process id. RecoveryFile::write
 * encodes the design, creates the folder chain owner-only and hands the bytes to replaceFile.
 * path() is rebuilt from folder_ and pid_ on each call, so write and remove address the same file.
 * orphanedRecoveryFiles scans a folder and keeps a name only if it matches the pattern, its pid
 * parses, its process is gone and it is a regular file. It then sorts the survivors by
 * modification time.
 */
#include "files/recovery_file.h"

#include "files/design_file.h"
#include "files/file_error.h"
#include "files/process_alive.h"
#include "files/whole_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace kalmor {

namespace {

const QRegularExpression& recoveryNamePattern()
{
    // Anchored at both ends, so only digits may sit between prefix and suffix; parseProcessId
    // still rejects a leading zero, so "recovery-007.k80" is skipped.
    static const QRegularExpression pattern(QStringLiteral("^recovery-([0-9]+)\\.k80$"));
    return pattern;
}

// Creates folder and any missing parent with mode 0700: the file holds the
// user's texts, and a folder made for it need not be readable by others.
// An existing folder keeps its mode.
bool makeOwnerOnlyFolder(const QString& folder, QString* reason)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    // Each pass makes one more prefix of the path: for "/a/b", from 1 finds the slash at 2 and
    // makes "/a", then from 3 finds none and makes "/a/b", and from 5 ends the loop.
    qsizetype from = 1;  // past the leading '/'
    while (from <= absolute.size()) {
        qsizetype slash = absolute.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            slash = absolute.size();
        const QByteArray part = QFile::encodeName(absolute.left(slash));
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) {
            *reason = QCoreApplication::translate("kalmor::RecoveryFile", "не удалось создать папку «%1»: %2")
                          .arg(QDir::toNativeSeparators(absolute.left(slash)), systemErrorText(errno));
            return false;
        }
        from = slash + 1;
    }
    return true;
}

} // namespace

RecoveryFile::RecoveryFile(const QString& folder, qint64 pid)
    : folder_(folder), pid_(pid)
{
}

QString RecoveryFile::path() const
{
    return folder_ + QStringLiteral("/recovery-%1.k80").arg(pid_);
}

bool RecoveryFile::write(const DesignDocument& doc, QString* error) const
{
    auto failed = [&](const QString& reason) {
        if (error)
            *error = QCoreApplication::translate("kalmor::RecoveryFile", "Файл восстановления «%1» не записан: %2")
                         .arg(QDir::toNativeSeparators(path()), reason);
        return false;
    };
    if (folder_.isEmpty())
        return failed(
            QCoreApplication::translate("kalmor::RecoveryFile", "не найдена папка для данных программы"));
    QString reason;
    // Encoding comes first, so a design that cannot be encoded fails before any folder is created.
    const QByteArray bytes = encodeDesign(doc, &reason);
    if (bytes.isEmpty())
        return failed(reason);
    if (!makeOwnerOnlyFolder(folder_, &reason))
        return failed(reason);
    if (!replaceFile(path(), bytes, &reason))
        return failed(reason);
    return true;
}

void RecoveryFile::remove() const
{
    QFile::remove(path());
}

QStringList orphanedRecoveryFiles(const QString& folder)
{
    // Pairs sort by time first and then by path, so files with equal times still come out in a
    // fixed order.
    std::vector<std::pair<qint64, QString>> found;  // modification time (ns), path
    const QDir dir(folder);
    // Hidden and System are included so that no entry is filtered out before the name test.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                            | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = recoveryNamePattern().match(name);
        if (!match.hasMatch())
            continue;
        const std::optional<qint64> pid = parseProcessId(match.capturedView(1));
        if (!pid || processAlive(*pid))
            continue;
        const QString path = dir.filePath(name);
        // lstat: a link could point anywhere, and the caller may delete what
        // is listed.
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Seconds times 10^9 plus nanoseconds: 2 s and 5 ns give 2000000005, one integer that
        // orders by time.
        found.emplace_back(qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec, path);
    }
    std::sort(found.begin(), found.end());
    QStringList paths;
    for (const auto& entry : found)
        paths << entry.second;
    return paths;
}

} // namespace kalmor
