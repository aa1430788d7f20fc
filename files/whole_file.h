#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace kalmor {

// Everything the program reads from a path it was given, and everything it
// writes, goes through these. Failures give only the reason; the caller
// says which file and what it was doing.

// The content of the regular file at path, at most maxBytes long. A folder,
// a device or a pipe is refused before a byte is read, so a path like
// /dev/zero or a FIFO neither blocks nor fills memory.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason);

// When the content of a replaced file reaches the disk. Either way the new
// content is written under a staging name beside the file and renamed over
// it, so a program that dies meanwhile leaves the old file or the new one,
// never a part.
enum class FileSync {
    // Flushed before the rename: after a power cut, too, the name holds the
    // old content or the new. What a user's save needs.
    Now,
    // Left to the system's write-back, which a power cut may overtake: the
    // name may then hold an empty file. For many files in one folder, which
    // syncFolder then flushes with one call instead of one wait a file.
    Later,
};

// Replaces the file at path with bytes, whole or not at all: on failure the
// old file, if any, stays as it was and nothing new is left beside it.
// FileSync::Later replaces a symbolic link at path rather than its target.
bool replaceFile(const QString& path, QByteArrayView bytes, QString* reason, FileSync sync = FileSync::Now);

// Puts the next part of a file's content; false once writing has failed.
using PutBytes = std::function<bool(QByteArrayView part)>;

// As replaceFile, with the content handed over part by part: write calls
// put for each part in order and returns false as soon as put does. Content
// made as it is written need never be whole in memory.
bool replaceFileInParts(const QString& path, const std::function<bool(const PutBytes& put)>& write,
                        QString* reason, FileSync sync = FileSync::Now);

// Puts on the disk everything written to the file system that holds folder,
// the folder's names included: once after many files replaced with
// FileSync::Later.
bool syncFolder(const QString& folder, QString* reason);

} // namespace kalmor
