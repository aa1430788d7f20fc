#pragma once

// How the live preview lays the seal into its window: the square the whole
// seal fits, in device pixels, and the zoomed-in part of it the user looks
// at. Zoom and pan are kept in units of that square's side, so a view
// survives a resize of the window and a move to a denser screen.

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace kalmor {

// The centred square of the smaller side of a client area of clientSize
// logical pixels, in the device pixels of a screen of devicePixelRatio: its
// side is round(min(width, height) × devicePixelRatio), at least 1.
QRect previewSquare(QSize clientSize, double devicePixelRatio);

class PreviewView {
public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 8.0;
    // A zoomed seal is drawn whole, then shown in part; past this side (32 MB
    // of 16-bit pixels, some 20 ms a redraw) it is drawn smaller and
    // enlarged on the screen instead. The unzoomed seal is always drawn at
    // the square's own side.
    static constexpr int kMaxDrawnSide = 4096;

    double zoom() const { return zoom_; }
    // The top-left corner of the part shown, in the zoomed seal: 0 to
    // zoom - 1 on each axis, in square sides.
    QPointF offset() const { return offset_; }
    bool fits() const { return zoom_ == kMinZoom; }

    // Multiplies the zoom by factor, held to kMinZoom..kMaxZoom, keeping the
    // point of the seal under at (square sides from the square's top-left
    // corner) where it is, as far as the seal's edges allow.
    void zoomAround(double factor, QPointF at);
    // Moves the seal with a drag of delta square sides, never past its edges.
    void panBy(QPointF delta);
    // The whole seal again.
    void fit();

    // The side of the bitmap the seal is drawn into for a square of
    // squareSide device pixels.
    int drawnSide(int squareSide) const;
    // The part of that bitmap that fills the square. Whole pixels, one to a
    // device pixel, unless kMaxDrawnSide held the drawing back.
    QRectF visibleSource(int squareSide) const;

private:
    void clampOffset();

    double zoom_ = kMinZoom;
    QPointF offset_;
};

// The zoom factor of a wheel turn of angleDelta eighths of a degree (120 a
// notch; the sign gives the direction): two notches double the zoom.
double wheelZoomFactor(int angleDelta);

} // namespace kalmor
