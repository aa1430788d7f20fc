#include "workshop/viewer_mapping.h"

#include "raster/raster_surface.h"

#include <QRect>

namespace kalmor {

void resetViewWindow(ViewWindow& window, int resolution)
{
    window.maximum = scrollMaximum(resolution);
    const int start = scrollStart(resolution);
    window.scroll = QPoint(start, start);
}

QPoint viewerToImage(QPoint viewerPoint, QSize imageSize, const ViewWindow& window)
{
    if (window.zoomed)
        return window.scroll + viewerPoint;
    return QPoint(int(qint64(viewerPoint.x()) * imageSize.width() / kViewerSide),
                  int(qint64(viewerPoint.y()) * imageSize.height() / kViewerSide));
}

QPoint imageToViewer(QPoint imagePoint, QSize imageSize, const ViewWindow& window)
{
    if (window.zoomed)
        return imagePoint - window.scroll;
    if (imageSize.isEmpty())
        return QPoint();
    // The first viewer pixel whose image point reaches the given one.
    auto axis = [](int p, int side) {
        return int((qint64(p) * kViewerSide + side - 1) / side);
    };
    return QPoint(axis(imagePoint.x(), imageSize.width()), axis(imagePoint.y(), imageSize.height()));
}

void showImage(const Bitmap& image, const ViewWindow& window, Bitmap& view)
{
    const PixelDepth depth = image.isNull() ? PixelDepth::Rgb565 : image.depth();
    if (view.isNull() || view.width() != kViewSide || view.height() != kViewSide || view.depth() != depth)
        view = Bitmap(kViewSide, kViewSide, depth);
    else
        view.fill(kWhite);
    if (image.isNull())
        return;
    const QRect all(0, 0, kViewSide, kViewSide);
    if (window.zoomed) {
        stretchCopy(view, all, image, QRect(window.scroll, QSize(kViewSide, kViewSide)));
    } else {
        // The image is square: its width stands for both sides.
        const int w = image.width();
        stretchCopy(view, all, image, QRect(0, 0, w, w));
    }
}

} // namespace kalmor
