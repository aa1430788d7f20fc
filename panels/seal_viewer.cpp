#include "panels/seal_viewer.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace kalmor {

SealViewer::SealViewer(QWidget* parent)
    : QWidget(parent)
    , view_(kViewSide, kViewSide, PixelDepth::Rgb565)
{
    setFixedSize(kViewerSide, kViewerSide);
    // The tools follow the pointer also with no button held (the line tools
    // draw their rubber band that way).
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setAccessibleName(QStringLiteral("Рисунок печати"));
}

void SealViewer::display(const Bitmap& image, const ViewWindow& window)
{
    imageSize_ = QSize(image.width(), image.height());
    window_ = window;
    showImage(image, window_, view_);
    update();
}

QPoint SealViewer::imagePoint(QPoint viewerPoint) const
{
    return viewerToImage(viewerPoint, imageSize_, window_);
}

void SealViewer::setMarks(std::vector<QPoint> imagePoints)
{
    marks_ = std::move(imagePoints);
    update();
}

void SealViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), view_.image());
    if (marks_.empty())
        return;
    painter.setPen(Qt::red);
    const QRect shown(0, 0, kViewSide, kViewSide);
    for (const QPoint& p : marks_) {
        const QPoint v = imageToViewer(p, imageSize_, window_);
        if (shown.contains(v))
            painter.drawPoint(v);
    }
}

void SealViewer::mousePressEvent(QMouseEvent* event)
{
    emit pointerPressed(imagePoint(event->position().toPoint()), event->buttons(), event->modifiers());
}

void SealViewer::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(imagePoint(event->position().toPoint()), event->buttons(), event->modifiers());
}

void SealViewer::mouseReleaseEvent(QMouseEvent* event)
{
    emit pointerReleased(imagePoint(event->position().toPoint()), event->button(), event->modifiers());
}

} // namespace kalmor
