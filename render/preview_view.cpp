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
    const double zoom = std::clamp(m_zoom * factor, kMinZoom, kMaxZoom);
    m_offset = (m_offset + at) * (zoom / m_zoom) - at;
    m_zoom = zoom;
    clampOffset();
}

void PreviewView::panBy(QPointF delta)
{
    m_offset -= delta;
    clampOffset();
}

void PreviewView::fit()
{
    m_zoom = kMinZoom;
    m_offset = {};
}

void PreviewView::clampOffset()
{
    const double most = m_zoom - 1.0;
    m_offset = {std::clamp(m_offset.x(), 0.0, most), std::clamp(m_offset.y(), 0.0, most)};
}

int PreviewView::drawnSide(int squareSide) const
{
    const long zoomed = std::lround(squareSide * m_zoom);
    return int(std::max<long>(squareSide, std::min<long>(zoomed, kMaxDrawnSide)));
}

QRectF PreviewView::visibleSource(int squareSide) const
{
    const int drawn = drawnSide(squareSide);
    if (drawn == std::lround(squareSide * m_zoom)) {
        // Drawn at full size: a square of whole pixels, which the offset's
        // clamp keeps inside the bitmap since round(a) + n = round(a + n).
        return QRectF(double(std::lround(m_offset.x() * squareSide)), double(std::lround(m_offset.y() * squareSide)),
                      squareSide, squareSide);
    }
    const double scale = drawn / m_zoom;
    return QRectF(m_offset * scale, QSizeF(scale, scale));
}

double wheelZoomFactor(int angleDelta)
{
    return std::exp2(angleDelta / 240.0);
}

} // namespace kalmor
