#pragma once

#include <QPixmap>
#include <QSize>

namespace kalmor {

class Bitmap;

// A picture of the design shown in a small box: scaled down to fit with its
// proportions kept, never smoothed, so masks keep their hard edges; small
// pictures are not enlarged.
QPixmap picturePreview(const Bitmap& picture, QSize box);

} // namespace kalmor
