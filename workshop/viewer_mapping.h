#pragma once

#include <QPoint>
#include <QSize>

namespace kalmor {

class Bitmap;

// The viewer is 201 × 201 on screen; the image goes into its top-left
// 200 × 200, either reduced whole or as a window copied one to one.
inline constexpr int kViewerSide = 201;
inline constexpr int kViewSide = 200;

// Where the zoomed window of the image lies: its top-left corner is the
// scroll position, which runs 0 … maximum on both axes.
struct ViewWindow {
    bool zoomed = false;
    int maximum = 800;
    QPoint scroll {400, 400};
};

// The scroll range for an image of side resolution, and where a creation
// puts the window: the middle of the image.
constexpr int scrollMaximum(int resolution) { return resolution - kViewSide; }
constexpr int scrollStart(int resolution) { return (resolution - kViewSide) / 2; }
// "C": the window centred on the image, whatever the side.
constexpr int centredScroll(int maximum) { return (maximum + kViewSide) / 2 - kViewSide / 2; }

// A creation at this resolution: both axes get its range and start in the middle.
void resetViewWindow(ViewWindow& window, int resolution);

// The image point under the viewer point: the whole image spread over 201
// viewer pixels when not zoomed, the window offset by the scroll position
// when zoomed.
QPoint viewerToImage(QPoint viewerPoint, QSize imageSize, const ViewWindow& window);

// The inverse, for marking image points on the viewer: the viewer pixel an
// image point falls on (it may lie outside the viewer when zoomed).
QPoint imageToViewer(QPoint imagePoint, QSize imageSize, const ViewWindow& window);

// What the viewer shows, into view (made 200 × 200 in the image's depth):
// zoomed, the window copied one to one; otherwise the whole image reduced,
// merged pixels ANDed so that thin ink strokes survive the reduction.
void showImage(const Bitmap& image, const ViewWindow& window, Bitmap& view);

} // namespace kalmor
