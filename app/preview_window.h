#pragma once

#include "raster/raster_surface.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>

namespace kalmor {

struct DesignDocument;

// "Просмотр": the live preview, a separate top-level window of 140 × 140
// client pixels beside the main window. It shows the seal drawn into a
// 16-bit bitmap of its own client size; a left click on the image toggles
// full screen. The user cannot resize it otherwise.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kClientSide = 140;

    // document is the main window's design, kept by reference: the main
    // window replaces its contents wholesale on open and on "new seal".
    // mainWindow anchors the placement; the window is not its child.
    PreviewWindow(DesignDocument& document, QWidget* mainWindow);

    // Draws the design into the bitmap and repaints; does nothing while
    // the window is hidden. Emits redrawn() after drawing.
    void redraw();

    // The seal image, client-sized.
    const Bitmap& bitmap() const { return bitmap_; }
    // The widget showing the image, the one that takes the clicks.
    QWidget* imageArea() const { return image_; }

    bool isFullScreenPreview() const { return fullScreen_; }
    // What a left click on the image does: full screen on the window's
    // screen, or back to the place and size it had before.
    void toggleFullScreen();

    // Right of the main window, centred on its height.
    void placeBesideMainWindow();

    // Where the window stood in an earlier run: its first showing goes
    // there instead of beside the main window.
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

private:
    DesignDocument& document_;
    QPointer<QWidget> mainWindow_;
    Bitmap bitmap_;
    QWidget* image_;
    std::optional<QRect> rememberedPlace_;
    bool wasShown_ = false;
    bool fullScreen_ = false;
    QRect normalPlace_;  // client rectangle before full screen
};

} // namespace kalmor
