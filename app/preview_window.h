#pragma once

#include "raster/raster_surface.h"
#include "render/preview_view.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

namespace kalmor {

struct DesignDocument;

// "Просмотр": the live preview, a separate top-level window beside the main
// window, 140 × 140 client pixels when it first opens and freely resizable.
// The seal fills the centred square of the smaller side, drawn into a
// 16-bit bitmap at that square's size in device pixels, so it is as sharp as
// the screen allows. A left click on the image toggles full screen (Escape
// also leaves it), Ctrl+wheel zooms around the pointer, a drag moves the
// zoomed seal and a double click shows it whole again.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kClientSide = 140;
    static constexpr int kMinimumSide = 100;

    // document is the main window's design, kept by reference: the main
    // window replaces its contents wholesale on open and on "new seal".
    // mainWindow anchors the placement; the window is not its child.
    PreviewWindow(DesignDocument& document, QWidget* mainWindow);

    // Draws the design into the bitmap and repaints; does nothing while
    // the window is hidden. Emits redrawn() after drawing.
    void redraw();

    // The seal image: the square's side in device pixels, or the zoomed
    // seal whole (see PreviewView::drawnSide).
    const Bitmap& bitmap() const { return bitmap_; }
    // The widget showing the image, the one that takes the clicks.
    QWidget* imageArea() const { return image_; }

    const PreviewView& view() const { return view_; }
    // Where the seal's square lies in the image area, in logical pixels.
    QRectF sealSquare() const;
    // The part of the bitmap that fills the square.
    QRectF shownPart() const;
    // Zooms by factor around the point at of the image area (logical pixels).
    void zoomAround(double factor, QPointF at);
    // Moves the zoomed seal with a drag of delta logical pixels.
    void panBy(QPointF delta);
    // Shows the whole seal again.
    void fitSeal();

    bool isFullScreenPreview() const { return fullScreen_; }
    // What a left click on the image does: full screen on the window's
    // screen, or back to the place and size it had before.
    void toggleFullScreen();

    // Right of the main window, centred on its height.
    void placeBesideMainWindow();

    // Where the window stood in an earlier run and its size: its first
    // showing goes there instead of beside the main window.
    void setRememberedPlace(const QRect& place) { rememberedPlace_ = place; }
    // Whether the window has been shown in this run.
    bool wasShown() const { return wasShown_; }

signals:
    void redrawn();
    // The close box was used; the window is hidden, not destroyed.
    void closedByUser();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The square's side in device pixels.
    int squareSide() const;
    void viewChanged(bool zoomChanged);

    DesignDocument& document_;
    QPointer<QWidget> mainWindow_;
    Bitmap bitmap_;
    PreviewView view_;
    QWidget* image_;
    std::optional<QRect> rememberedPlace_;
    bool wasShown_ = false;
    bool fullScreen_ = false;
    QRect normalPlace_;  // client rectangle before full screen
};

} // namespace kalmor
