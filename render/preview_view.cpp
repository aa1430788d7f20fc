/*
 * Computes the preview square and keeps its zoom and pan. zoomAround and panBy change zoom_ and
 * offset_ and then clamp the offset. drawnSide and visibleSource turn that state into the side of
 * the bitmap to render and the part of it shown.
 */
#include "render/preview_view.h"

#include <algorithm>
#include <cmath>

namespace kalmor {

QRect previewSquare(QSize clientSize, double devicePixelRatio)
{
    const int width = int(std::lround(clientSize.width() * devicePixelRatio));
    const int height = int(std::lround(clientSize.height() * devicePixelRatio));
    const int side = std::max(1, int(std::lround(std::min(clientSize.width(), clientSize.height()) * devicePixelRatio)));
    return QRect((width - side) / 2, (height - side) / 2, side, side);
}

void PreviewView::zoomAround(double factor, QPointF at)
{
    const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    // Scaling offset + at by the zoom ratio keeps the point under at fixed: zooming from 1 to 2
    // about (0.5, 0.5) moves offset 0 to (0.5, 0.5).
    offset_ = (offset_ + at) * (zoom / zoom_) - at;
    zoom_ = zoom;
    clampOffset();
}

void PreviewView::panBy(QPointF delta)
{
    offset_ -= delta;
    clampOffset();
}

void PreviewView::fit()
{
    zoom_ = kMinZoom;
    offset_ = {};
}

void PreviewView::clampOffset()
{
    // One square side is shown of a seal zoom_ sides wide, so the offset runs from 0 to zoom_ - 1;
    // at zoom 1 it stays 0.
    const double most = zoom_ - 1.0;
    offset_ = {std::clamp(offset_.x(), 0.0, most), std::clamp(offset_.y(), 0.0, most)};
}

int PreviewView::drawnSide(int squareSide) const
{
    const long zoomed = std::lround(squareSide * zoom_);
    return int(std::max<long>(squareSide, std::min<long>(zoomed, kMaxDrawnSide)));
}

QRectF PreviewView::visibleSource(int squareSide) const
{
    const int drawn = drawnSide(squareSide);
    if (drawn == std::lround(squareSide * zoom_)) {
        // Drawn at full size: a square of whole pixels, which the offset's
        // clamp keeps inside the bitmap since round(a) + n = round(a + n).
        return QRectF(double(std::lround(offset_.x() * squareSide)), double(std::lround(offset_.y() * squareSide)),
                      squareSide, squareSide);
    }
    const double scale = drawn / zoom_;
    return QRectF(offset_ * scale, QSizeF(scale, scale));
}

double wheelZoomFactor(int angleDelta)
{
    return std::exp2(angleDelta / 240.0);
}

} // namespace kalmor
