#pragma once

// The wear tools of the seal image: random lines aimed at a region that
// either drag the ink a few pixels out of its edges (blur) or cut thin white
// gaps into it (inaccuracy), the ink flood fill and the correction strokes
// painted on the viewer.
//
// Every tool is a plain function over the 16-bit seal image. What it needs
// comes in explicitly: the generator (seeded by the caller, so a run replays
// exactly), the ink colour (the blur picks the ink up into it) and where the
// progress goes (may be null). Snapshots and the viewer are the caller's.

#include "raster/raster_surface.h"

#include <QCoreApplication>
#include <QPoint>
#include <QString>

#include <array>
#include <random>
#include <vector>

namespace kalmor {

class RenderProgress;

// r(n): uniform in 0 .. n - 1 from one draw of the generator; 0 when n <= 0
// (the draw is still taken, so the stream does not depend on n).
int wearDraw(std::mt19937& random, int n);

enum class WearEdge { Top, Bottom, Left, Right };

// The edge an end point starts from: drawn at random, never the edge the
// target lies on (a line from there would only run along it).
WearEdge wearStartEdge(int width, int height, QPoint target, std::mt19937& random);

// Where one end of a wear line lands for a target in a width x height image:
// a random point on an edge other than the one the target lies on, moved
// towards the target by a random factor per axis (large factors more
// likely, so the ends gather near the target). With a target one beyond the
// last column or row the point may land outside the image.
QPoint wearEndPoint(int width, int height, QPoint target, std::mt19937& random);

// A blur line: the pixels from a to b (clamped into the image) are walked
// rightwards (flat) or downwards (steep); each exit from a non-white run
// paints the next smear pixels in the colour of the run's last pixel, and
// that colour becomes inkColor.
void blurLine(Bitmap& image, QPoint a, QPoint b, int smear, Colour& inkColor);

enum class WearKind { Blur, Inaccuracy };

inline QString wearProgressPrefix(WearKind kind)
{
    return kind == WearKind::Blur ? QCoreApplication::translate("kalmor::WearTools", "Размытие: ")
                                  : QCoreApplication::translate("kalmor::WearTools", "Неточность: ");
}

// One wear line aimed at the target: two end points, then a blur line or a
// white line of width 1 (its end pixel left as it was, clipped to the image).
void wearLine(Bitmap& image, QPoint target, WearKind kind, int smear, Colour& inkColor,
              std::mt19937& random);

// A run of `lines` wear lines aimed at the target. The progress sink hears
// the percentage done whenever it changes, and is cleared at the end.
void wearRun(Bitmap& image, QPoint target, WearKind kind, int lines, int smear, Colour& inkColor,
             std::mt19937& random, RenderProgress* progress);

// The nine direction buttons, in reading order of their 3 x 3 grid.
enum class WearDirection {
    TopLeft, Top, TopRight,
    Left, Centre, Right,
    BottomLeft, Bottom, BottomRight,
};

// The target of a direction: corners and edge middles of the image; the
// centre is (W div 2, W div 2), the middle of the square image.
QPoint wearTarget(WearDirection direction, int width, int height);

// "Авто. кор.": a random corner or edge middle (never the centre) gets a blur
// run, the opposite point an inaccuracy run, `lines` lines each. The caller
// takes one snapshot for both. Gives the blur target.
QPoint autoWear(Bitmap& image, int lines, int smear, Colour& inkColor, std::mt19937& random,
                RenderProgress* progress);

// "Заливка": the 4-connected region of exactly the colour at the point takes
// the ink colour. A point outside the image fills nothing.
void inkFill(Bitmap& image, QPoint point, Colour inkColor);

// The points painted with the mouse in correction mode, numbered from 1.
// At the cap the latest point overwrites the last slot, so a long stroke
// keeps its first cap - 1 points and its latest one. Points of an earlier
// stroke stay in their slots after the count is reset; a run over an empty
// stroke aims at slot 1 (as the draw over no points gives 0).
class CorrectionStroke
{
public:
    static constexpr int kCap = 20000;

    // A press starts a new stroke.
    void reset() { count_ = 0; }
    void record(QPoint imagePoint);

    int count() const { return count_; }
    // Point n, 1 .. kCap; (0, 0) where none was ever recorded.
    QPoint point(int n) const { return points_[std::size_t(n - 1)]; }
    std::vector<QPoint> recorded() const;

    // Only a drag with the left button alone, no modifier keys, paints.
    static bool paints(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
    {
        return buttons == Qt::LeftButton && modifiers == Qt::NoModifier;
    }

private:
    std::array<QPoint, kCap> points_ {};
    int count_ = 0;
};

// "Коррекция" on release: `lines` single wear lines, each aimed at a random
// recorded point. The progress sink hears each new percentage; the last
// stays (no clear), and the stroke count is reset afterwards.
void correctionRun(Bitmap& image, CorrectionStroke& stroke, WearKind kind, int lines, int smear,
                   Colour& inkColor, std::mt19937& random, RenderProgress* progress);

} // namespace kalmor
