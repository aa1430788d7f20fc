/*
 * Shows the seal image in a square widget and turns mouse events into image points. display()
 * stores the image size and the view window and fills view_ through showImage. imagePoint() and
 * paintEvent() then map with that same size and window at the current scale, so points and marks
 * line up with the last display. Whenever the view side that fits differs from the displayed
 * window's side, viewSideChanged asks the owner for a new display.
 */
#include "panels/seal_viewer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace kalmor {

SealViewer::SealViewer(QWidget* parent)
    : QWidget(parent)
    , view_(kViewSide, kViewSide, PixelDepth::Rgb32)
{
    setMinimumSize(kViewerSide, kViewerSide);
    // The tools follow the pointer also with no button held (the line tools
    // draw their rubber band that way).
    setMouseTracking(true);
    // paintEvent fills the whole rect white before drawing, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setAccessibleName(tr("Рисунок печати"));
}

ViewerScale SealViewer::scale() const
{
    // The shorter side, so the view stays square inside a widget that is not.
    return ViewerScale {std::min(width(), height()), devicePixelRatioF()};
}

void SealViewer::display(const Bitmap& image, const ViewWindow& window)
{
    imageSize_ = QSize(image.width(), image.height());
    window_ = window;
    showImage(image, window_, view_);
    view_.image().setDevicePixelRatio(devicePixelRatioF());
    update();
}

QPoint SealViewer::imagePoint(QPointF viewerPoint) const
{
    return viewerToImage(viewerPoint, imageSize_, window_, scale());
}

void SealViewer::setMarks(std::vector<QPoint> imagePoints)
{
    marks_ = std::move(imagePoints);
    update();
}

void SealViewer::checkViewSide()
{
    const int side = viewSide();
    // This is emitted again on every resize or paint until a display() brings a window of that
    // side.
    if (side != window_.side)
        emit viewSideChanged(side);
}

void SealViewer::resizeEvent(QResizeEvent*)
{
    checkViewSide();
}

void SealViewer::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another pixel ratio: the first paint there finds out.
    checkViewSide();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QImage shown = view_.image();  // shares the pixels until a mark is drawn
    const ViewerScale now = scale();
    for (const QPoint& p : marks_) {
        const QPoint d = imageToViewer(p, imageSize_, window_, now);
        // Marks that map outside the shown pixels are skipped.
        if (shown.rect().contains(d))
            shown.setPixel(d, qRgb(255, 0, 0));
    }
    painter.drawImage(QPoint(0, 0), shown);
}

void SealViewer::mousePressEvent(QMouseEvent* event)
{
    emit pointerPressed(imagePoint(event->position()), event->buttons(), event->modifiers());
}

void SealViewer::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(imagePoint(event->position()), event->buttons(), event->modifiers());
}

void SealViewer::mouseReleaseEvent(QMouseEvent* event)
{
    // A release reports the button let go, where press and move report the buttons held.
    emit pointerReleased(imagePoint(event->position()), event->button(), event->modifiers());
}

} // namespace kalmor
