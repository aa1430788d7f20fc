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

// The block of a picture: the bytes it was read from while it is unchanged
// since (see PictureSource), else the picture coded anew.
QByteArray pictureBytes(const Bitmap& picture, const PictureSource& source, bool centrePicture);
// Decodes a picture block. pixelsLeft is what the file's pictures may still
// take together (picturePixelAllowance of the file's size; the older
// program's pictures are small bitmaps, so no real design comes near); a
// picture larger than that is refused before it is decoded, and an accepted
// one takes its pixels from it. *allowance is the whole, for the message.
std::optional<Bitmap> pictureFromBytes(QByteArrayView bytes, bool centrePicture, long long& pixelsLeft,
                                       long long allowance, QString* error);

} // namespace kalmor::k80
