#pragma once

#include <QString>
#include <QStringList>

namespace kalmor {

// How many design files "Последние файлы" lists.
inline constexpr int kRecentFileCount = 8;

// The list with path first, as a clean absolute path, and no other mention
// of the same file; at most kRecentFileCount entries, the oldest dropped.
QStringList withRecentFile(const QStringList& recent, const QString& path);

// The list without path (compared as clean absolute paths).
QStringList withoutRecentFile(const QStringList& recent, const QString& path);

} // namespace kalmor
