#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

namespace kalmor {

class Bitmap;

// At its classic size the viewer is 201 × 201 on screen; the image goes into
// its top-left 200 × 200, either reduced whole or as a window copied one to
// one. With more room the viewer grows, and on a screen of several device
// pixels to a logical one the image is shown in device pixels.
inline constexpr int kViewerSide = 201;
inline constexpr int kViewSide = 200;

// The viewer on screen: its side in logical pixels and the screen's device
// pixels to a logical one.
struct ViewerScale {
    int side = kViewerSide;
    double ratio = 1;
};

// The side of what the viewer shows, in device pixels: all of the viewer but
// its last row and column, as at the classic size.
int viewSideOf(const ViewerScale& scale);

// Where the zoomed window of the image lies: its top-left corner is the
// scroll position, which runs 0 … maximum on both axes. The window's side in
// image pixels is the view's side in device pixels.
struct ViewWindow {
    bool zoomed = false;
    int maximum = 800;
    QPoint scroll {400, 400};
    int side = kViewSide;
};

// The scroll range for an image of side resolution, and where a creation
// puts the window: the middle of the image. A window wider than the image
// stays at its corner.
constexpr int scrollMaximum(int resolution, int side = kViewSide)
{
    return resolution > side ? resolution - side : 0;
}
constexpr int scrollStart(int resolution, int side = kViewSide) { return scrollMaximum(resolution, side) / 2; }
// "C": the window centred on the image, whatever the side.
constexpr int centredScroll(int maximum, int side = kViewSide) { return (maximum + side) / 2 - side / 2; }

// A creation at this resolution: both axes get its range and start in the middle.
void resetViewWindow(ViewWindow& window, int resolution);

// The viewer was resized or moved to another screen: the window takes the
// new side, keeps its centre where the range allows and gets the range of
// the image of side resolution.
void resizeViewWindow(ViewWindow& window, int resolution, int side);

// The image point under the viewer point (logical pixels): the whole image
// spread over the viewer's side when not zoomed, the window offset by the
// scroll position when zoomed (a device pixel to an image pixel).
QPoint viewerToImage(QPointF viewerPoint, QSize imageSize, const ViewWindow& window,
                     const ViewerScale& scale = {});

// The inverse, for marking image points on the viewer: the device pixel of
// the viewer that maps to the image point (it may lie outside the viewer when
// zoomed).
QPoint imageToViewer(QPoint imagePoint, QSize imageSize, const ViewWindow& window,
                     const ViewerScale& scale = {});

// What the viewer shows, into view (made window.side square, 32 bits a
// pixel): zoomed, the window copied one to one, white beyond the image;
// otherwise the whole image reduced with its pixels averaged, so the view is
// as light as the image is where wear left holes in the ink.
void showImage(const Bitmap& image, const ViewWindow& window, Bitmap& view);

} // namespace kalmor
