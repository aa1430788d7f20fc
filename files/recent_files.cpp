/*
 * Maintains the recent-files list. withRecentFile strips every mention of the path through
 * withoutRecentFile, puts its absolute form first and trims the list to kRecentFileCount entries.
 */
#include "files/recent_files.h"

#include <QFileInfo>

namespace kalmor {

namespace {

QString cleanAbsolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList withRecentFile(const QStringList& recent, const QString& path)
{
    QStringList list = withoutRecentFile(recent, path);
    list.prepend(cleanAbsolute(path));
    while (list.size() > kRecentFileCount)
        list.removeLast();
    return list;
}

QStringList withoutRecentFile(const QStringList& recent, const QString& path)
{
    const QString file = cleanAbsolute(path);
    QStringList list;
    for (const QString& entry : recent) {
        // Kept entries are stored in absolute form, so two spellings of one file collapse to the
        // first one seen, and empty entries are dropped.
        if (!entry.isEmpty() && cleanAbsolute(entry) != file && !list.contains(cleanAbsolute(entry)))
            list << cleanAbsolute(entry);
    }
    return list;
}

} // namespace kalmor
