#pragma once

// File names for the images of a batch, made from text a list supplies, so
// that no name can reach outside the output folder or clash with another.

#include <QString>
#include <QStringView>

#include <set>

namespace kalmor {

// The text as one file name's stem: "/", "\" and control characters become
// "_", leading dots and blanks go (no "..", no hidden files), and it is cut
// to a length every file system takes. Empty when nothing is left.
QString safeFileStem(QStringView text);

// Hands out the names of one folder: the stem (fallback when it is empty)
// with the suffix, and a stem already handed out gets "-2", "-3", ... The
// names compare without case, so they stay apart on any file system.
class OutputNames {
public:
    QString claim(QStringView text, const QString& fallback, const QString& suffix);

private:
    std::set<QString> taken_;  // lower case
};

} // namespace kalmor
