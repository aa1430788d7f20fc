#pragma once

#include "raster/raster_surface.h"
#include "workshop/viewer_mapping.h"

#include <QPoint>
#include <QWidget>

#include <vector>

namespace kalmor {

// The 201 × 201 viewer of the seal image (Image5): the image reduced whole
// into its top-left 200 × 200, or a window of it at full scale. The mouse
// tools get its presses, moves and releases already turned into image points.
class SealViewer : public QWidget
{
    Q_OBJECT

public:
    explicit SealViewer(QWidget* parent = nullptr);

    // showim: takes what the viewer shows from the image through the window.
    void display(const Bitmap& image, const ViewWindow& window);

    // The image point under a viewer point, as the last display() mapped it.
    QPoint imagePoint(QPoint viewerPoint) const;

    // Image points marked red over the view (the correction strokes); empty clears.
    void setMarks(std::vector<QPoint> imagePoints);
    const std::vector<QPoint>& marks() const { return marks_; }

    // The 200 × 200 pixels shown, without the marks.
    const Bitmap& view() const { return view_; }

    QSize sizeHint() const override { return QSize(kViewerSide, kViewerSide); }

signals:
    void pointerPressed(QPoint imagePoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void pointerMoved(QPoint imagePoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void pointerReleased(QPoint imagePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Bitmap view_;
    QSize imageSize_;
    ViewWindow window_;
    std::vector<QPoint> marks_;
};

} // namespace kalmor
