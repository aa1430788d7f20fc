#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace kalmor {

// Everything the program reads from a path it was given, and everything it
// writes, goes through these two. Failures give only the reason; the caller
// says which file and what it was doing.

// The content of the regular file at path, at most maxBytes long. A folder,
// a device or a pipe is refused before a byte is read, so a path like
// /dev/zero or a FIFO neither blocks nor fills memory.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason);

// Replaces the file at path with bytes, whole or not at all: on failure the
// old file, if any, stays as it was and nothing new is left beside it.
bool replaceFile(const QString& path, QByteArrayView bytes, QString* reason);

// Puts the next part of a file's content; false once writing has failed.
using PutBytes = std::function<bool(QByteArrayView part)>;

// As replaceFile, with the content handed over part by part: write calls
// put for each part in order and returns false as soon as put does. Content
// made as it is written need never be whole in memory.
bool replaceFileInParts(const QString& path, const std::function<bool(const PutBytes& put)>& write,
                        QString* reason);

} // namespace kalmor
