#pragma once

#include "raster/raster_surface.h"

#include <QWidget>

namespace kalmor {

enum class PointerButton;

// The shape editor's 150 x 150 canvas ("sform"). Its pixel arithmetic
// depends on that size, so it never stretches; the picture is drawn
// without smoothing so that HiDPI screens show the same pixels, larger.
class ShapeCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeCanvas(QWidget* parent = nullptr);

    const Bitmap& picture() const { return picture_; }
    Bitmap& picture() { return picture_; }

    // A crosshair while a shape waits to be placed, the arrow otherwise.
    void setPlacing(bool placing);

signals:
    void pointerMoved(int x, int y);
    void pointerReleased(kalmor::PointerButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Bitmap picture_;
    QPoint lastPointer_ {-1, -1};
};

} // namespace kalmor
