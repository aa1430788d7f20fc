/*
 * Converts between viewer and image coordinates and paints what the viewer shows, in two modes
 * kept in ViewWindow. Unzoomed, the whole image is spread over the viewer. Zoomed, a window of the
 * image is copied one device pixel to one image pixel, offset by the scroll position.
 * resetViewWindow sets the scroll range and start for a new image, and resizeViewWindow adapts
 * them when the view side changes. The mapping functions and showImage all read the same window,
 * so they agree only while it is current.
 */
#include "workshop/viewer_mapping.h"

#include "raster/raster_average.h"
#include "raster/raster_surface.h"

#include <QRect>

#include <algorithm>
#include <cmath>

namespace kalmor {

int viewSideOf(const ViewerScale& scale)
{
    // The viewer side less one, in device pixels: 201 at ratio 2 gives 400. The floor of 1 keeps a
    // one-pixel viewer from giving 0.
    return std::max(1, int(std::lround((scale.side - 1) * scale.ratio)));
}

void resetViewWindow(ViewWindow& window, int resolution)
{
    window.maximum = scrollMaximum(resolution, window.side);
    const int start = scrollStart(resolution, window.side);
    window.scroll = QPoint(start, start);
}

void resizeViewWindow(ViewWindow& window, int resolution, int side)
{
    // Moving the corner by half the change keeps the centre. Going from 200 to 400 at scroll 400
    // shifts by -100 to 300, and the centre is 500 both times. maximum is updated first so that
    // the clamp uses the new range.
    const int shift = (window.side - side) / 2;
    window.side = side;
    window.maximum = scrollMaximum(resolution, side);
    auto axis = [&window, shift](int p) { return std::clamp(p + shift, 0, window.maximum); };
    window.scroll = QPoint(axis(window.scroll.x()), axis(window.scroll.y()));
}

QPoint viewerToImage(QPointF viewerPoint, QSize imageSize, const ViewWindow& window, const ViewerScale& scale)
{
    if (window.zoomed) {
        return window.scroll
            + QPoint(int(std::floor(viewerPoint.x() * scale.ratio)), int(std::floor(viewerPoint.y() * scale.ratio)));
    }
    // Example: x = 100 on a 201-wide viewer over 2800 image pixels gives floor(1393.03) = 1393.
    return QPoint(int(std::floor(viewerPoint.x() * imageSize.width() / scale.side)),
                  int(std::floor(viewerPoint.y() * imageSize.height() / scale.side)));
}

QPoint imageToViewer(QPoint imagePoint, QSize imageSize, const ViewWindow& window, const ViewerScale& scale)
{
    if (window.zoomed)
        return imagePoint - window.scroll;
    if (imageSize.isEmpty())
        return QPoint();
    // The first device pixel whose image point reaches the given one.
    auto axis = [&scale](int p, int side) { return int(std::ceil(double(p) * scale.side * scale.ratio / side)); };
    return QPoint(axis(imagePoint.x(), imageSize.width()), axis(imagePoint.y(), imageSize.height()));
}

void showImage(const Bitmap& image, const ViewWindow& window, Bitmap& view)
{
    const int side = std::max(1, window.side);
    if (view.isNull() || view.width() != side || view.height() != side || view.depth() != PixelDepth::Rgb32)
        view = Bitmap(side, side, PixelDepth::Rgb32);
    if (image.isNull() || window.zoomed)
        view.fill(kWhite);
    if (image.isNull())
        return;
    if (window.zoomed)
        stretchCopy(view, QRect(0, 0, side, side), image, QRect(window.scroll, QSize(side, side)));
    else
        averageCopy(view, image);
}

} // namespace kalmor
