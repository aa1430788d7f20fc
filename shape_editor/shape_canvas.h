#pragma once

#include "raster/raster_surface.h"

#include <QWidget>

#include <optional>

namespace kalmor {

enum class PointerButton;

// The shape editor's 150 x 150 canvas ("sform"). Its pixel arithmetic
// depends on that size, so it never stretches; the picture is drawn
// without smoothing so that HiDPI screens show the same pixels, larger.
//
// The keyboard drives the same pointer as the mouse: the arrow keys move
// it a pixel (ten with Shift), Enter releases the left button there and
// Escape the right one while a polyline is being drawn. While the canvas
// has the focus a frame marks it and a small cross shows the pointer.
class ShapeCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit ShapeCanvas(QWidget* parent = nullptr);

    const Bitmap& picture() const { return picture_; }
    Bitmap& picture() { return picture_; }

    // A crosshair while a shape waits to be placed, the arrow otherwise.
    void setPlacing(bool placing);
    // Whether Escape ends the polyline being drawn; otherwise the key is
    // left to the window.
    void setLineOpen(bool open) { lineOpen_ = open; }

    // Where the arrow keys start from and Enter places.
    QPoint keyboardPointer() const;

signals:
    void pointerMoved(int x, int y);
    void pointerReleased(kalmor::PointerButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void movePointer(QPoint p);
    void releaseAt(PointerButton button, QPoint p);

    Bitmap picture_;
    std::optional<QPoint> lastPointer_;  // where the design last heard the pointer
    bool lineOpen_ = false;
};

} // namespace kalmor
