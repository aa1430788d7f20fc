#pragma once

#include "raster/raster_surface.h"
#include "workshop/viewer_mapping.h"

#include <QPoint>
#include <QWidget>

#include <vector>

namespace kalmor {

// The viewer of the seal image (Image5), 201 × 201 at the least and square
// as it grows: the image reduced whole into all but its last row and column,
// or a window of it at full scale, both in device pixels. The mouse tools get
// its presses, moves and releases already turned into image points.
class SealViewer : public QWidget
{
    Q_OBJECT

public:
    explicit SealViewer(QWidget* parent = nullptr);

    // showim: takes what the viewer shows from the image through the window.
    void display(const Bitmap& image, const ViewWindow& window);

    // The image point under a viewer point, as the last display() mapped it.
    QPoint imagePoint(QPointF viewerPoint) const;

    // Image points marked red over the view (the correction strokes); empty clears.
    void setMarks(std::vector<QPoint> imagePoints);
    const std::vector<QPoint>& marks() const { return marks_; }

    // The pixels shown, without the marks: window.side square, in device pixels.
    const Bitmap& view() const { return view_; }

    // The viewer as it is on screen now, and the view side that fits it.
    ViewerScale scale() const;
    int viewSide() const { return viewSideOf(scale()); }

    QSize sizeHint() const override { return QSize(kViewerSide, kViewerSide); }

signals:
    void pointerPressed(QPoint imagePoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void pointerMoved(QPoint imagePoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void pointerReleased(QPoint imagePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The view that fits the viewer is no longer the one displayed: a new
    // size, or a screen of another pixel ratio.
    void viewSideChanged(int side);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void checkViewSide();

    Bitmap view_;
    QSize imageSize_;
    ViewWindow window_;
    std::vector<QPoint> marks_;
};

} // namespace kalmor
