/*
 * Turns a design bitmap into a preview pixmap: empty for a null picture or an empty box, otherwise
 * RGB32 and shrunk only when it is larger than the box.
 */
#include "panels/picture_view.h"

#include "raster/raster_surface.h"

namespace kalmor {

QPixmap picturePreview(const Bitmap& picture, QSize box)
{
    if (picture.isNull() || box.isEmpty())
        return {};
    QImage image = picture.image().convertToFormat(QImage::Format_RGB32);
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(image);
}

} // namespace kalmor
