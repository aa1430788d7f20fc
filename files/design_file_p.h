#pragma once

// Shared by the design file's writer and reader only.

#include "model/design_document.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kalmor::k80 {

// The bitmap of picture block i (0..54): centre pictures 1..5, then the
// underline pictures of rings 1..50.
int pictureSlotOfBlock(int block);
// Where an item lies, as messages name it ("в центральном рисунке 2").
QString pictureName(int block);
QString richTextName(int block);

// What the 55 pictures of one file may hold together. The older program's
// pictures are small bitmaps, so no real design comes near; a hostile file
// stops here instead of at the memory's end.
inline constexpr long long kPicturePixelsPerFile = 32'000'000;

QByteArray pictureBytes(const Bitmap& picture);
// Decodes a picture block. pixelsLeft is what the file's pictures may still
// take; a picture larger than that is refused before it is decoded, and an
// accepted one takes its pixels from it.
std::optional<Bitmap> pictureFromBytes(QByteArrayView bytes, bool centrePicture, long long& pixelsLeft,
                                       QString* error);

} // namespace kalmor::k80
