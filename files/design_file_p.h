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

QByteArray pictureBytes(const Bitmap& picture);
std::optional<Bitmap> pictureFromBytes(QByteArrayView bytes, bool centrePicture, QString* error);

} // namespace kalmor::k80
