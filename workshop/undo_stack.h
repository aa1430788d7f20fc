#pragma once

#include <QString>

#include <functional>

namespace kalmor {

class Bitmap;

// The undo steps of the seal image, one bitmap file per step: step i
// (1 … depth) lives at pathOf(i). Files rather than memory, so a deep
// history at 2800 pixels costs disk, not RAM.
//
// The depth counts only snapshots that are really on disk: a push that
// cannot be written leaves it as it was, and a pop that cannot read its
// file leaves both the file and the depth alone.
class UndoStack
{
public:
    using PathOf = std::function<QString(int step)>;

    // depth: snapshots already on disk (1 … depth) that this stack takes over.
    explicit UndoStack(PathOf pathOf, int depth = 0);

    int depth() const { return depth_; }
    bool isEmpty() const { return depth_ == 0; }
    QString pathOf(int step) const { return pathOf_(step); }

    // Writes the image as snapshot depth + 1 (replacing any stale file of
    // that name) and counts it once it is written.
    bool push(const Bitmap& image, QString* error);

    // Loads the latest snapshot into image (size and pixels, 16 bits per
    // pixel), deletes its file and counts it off.
    bool pop(Bitmap& image, QString* error);

    // Deletes the snapshots from the latest down. A file that is already
    // gone counts as deleted; one that exists and cannot be deleted stops
    // here with an error, the depth then counting the files still left.
    bool clear(QString* error);

private:
    PathOf pathOf_;
    int depth_ = 0;
};

} // namespace kalmor
