#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kalmor {

// The program's scratch files: the start-up snapshot `kalmornew`, the staging
// file `kalmortemp` and one bitmap per undo step `kalmorundo<N>.bmp`.
//
// They keep their fixed names but live in a directory of their own, created
// with owner-only permissions and a unique name under the system's temporary
// directory. Fixed names directly in the shared directory would let another
// local user pre-create or link them, and two running copies of the program
// would overwrite each other's files.
//
// The directory is named "kalmor-<pid>-XXXXXX" after the process that owns
// it, so that a later start can tell and clear what a killed copy left.
class TempFiles
{
public:
    // Creates the private directory under baseDir. On failure isValid() is
    // false, errorString() explains why and every path is empty.
    explicit TempFiles(const QString& baseDir = QDir::tempPath());

    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;

    bool isValid() const;
    // Message for the user (Russian) when the directory could not be created.
    QString errorString() const;

    // The private directory, ending with a separator: file names are
    // appended to it directly.
    QString dir() const;
    QString newSealSnapshotPath() const;  // kalmornew
    QString scratchPath() const;          // kalmortemp
    QString undoBitmapPath(int step) const;  // kalmorundo<step>.bmp

    // Shutdown: deletes kalmornew, kalmortemp, then the undo bitmaps from
    // undoDepth down to 1, skipping silently whatever cannot be deleted, and
    // finally removes the private directory with anything left in it.
    // Returns the files actually deleted, in the order of deletion.
    QStringList removeAll(int undoDepth);

    // Removes from baseDir the private directories of earlier copies of the
    // program that no longer run. Only a real directory (never a symbolic
    // link) named exactly "kalmor-<pid>-XXXXXX", owned by the current user,
    // whose process is gone, is removed; links met inside are deleted, never
    // followed. Returns the directories removed whole.
    static QStringList removeStaleTempDirs(const QString& baseDir = QDir::tempPath());

private:
    QTemporaryDir dir_;
    QString error_;
};

} // namespace kalmor
