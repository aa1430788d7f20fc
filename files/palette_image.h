#pragma once

#include "files/whole_file.h"

#include <QImage>
#include <QString>

namespace kalmor {

class Bitmap;

// The 16-bit seal image as indices into its own colours, when it has at
// most 256 of them (ink, paper and what wear mixed of them, as a rule): the
// same pixels, widened as a 32-bit copy widens them, 8 bits a pixel, or 1
// for two colours, in a fraction of the bytes, which a PNG encoder
// compresses several times faster. The colours are numbered in the order
// they first appear, row by row. A null image for more colours or another
// depth.
QImage paletteCopy(const Bitmap& image);

// Writes the image as an opaque PNG whose resolution prints it at
// formSizeMm (when that is above 0): paletteCopy's pixels when it has
// them, else 32 bits a pixel. On failure *reason says why, without the
// file's name.
bool writeOpaquePng(const Bitmap& image, int formSizeMm, const QString& path, FileSync sync, QString* reason);

} // namespace kalmor
