/*
 * Draws random wear lines into the seal image and keeps every random choice on one generator. Each
 * choice goes through wearDraw in a fixed order: for each end point of a line, the start edge
 * (redrawn until allowed), the position on it, and then the two axis moves. A seed therefore
 * replays the same sequence of lines. wearLine turns the two end points into a blur line or a
 * white line, and wearRun, autoWear and correctionRun repeat it, reporting through RunProgress.
 * The ink colour is passed by reference, so a blur can change the colour that a later inkFill
 * uses.
 */
#include "workshop/wear_tools.h"

#include "raster/raster_pixels.h"
#include "render/render_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kalmor {

using namespace raster;

namespace {

// Percentages go out only when they change: a run of 10000 lines would
// otherwise repaint the status line 10000 times.
class RunProgress {
public:
    RunProgress(RenderProgress* sink, WearKind kind, int lines)
        : sink_(sink), prefix_(wearProgressPrefix(kind)), lines_(lines) {}

    void lineDone(int i)
    {
        if (!sink_)
            return;
        // i * 100 / lines is truncated and widened to 64 bits so that i * 100 cannot overflow; for
        // 3 lines it gives 33, 66 and 100. last_ starts at -1, so the first line always reports.
        const int percent = int(std::int64_t(i) * 100 / lines_);
        if (percent != last_) {
            last_ = percent;
            sink_->report(prefix_, percent);
        }
    }

    void clear()
    {
        if (sink_)
            sink_->clear();
    }

private:
    RenderProgress* sink_;
    QString prefix_;
    int lines_;
    int last_ = -1;
};

// One axis of the move towards the target: the factor sqrt(r(10000)) / 100
// is 0 .. 0.99995, rounded to the nearest pixel with halves to even.
int moveTowards(int from, int to, std::mt19937& random)
{
    // The square root of 0 … 9999 is 0 … 99.995, so the factor leans to large values: draws of
    // 5000 and up, half of them, give more than 70. Example: from 0 to 100 with a draw of 2500
    // moves 50 pixels.
    const double factor = std::sqrt(double(wearDraw(random, 10000)));
    return from + int(std::nearbyint(factor * double(to - from) / 100.0));
}

} // namespace

int wearDraw(std::mt19937& random, int n)
{
    // Multiply-shift instead of a standard distribution: the standard leaves
    // the mapping to the library, and runs must replay the same everywhere.
    const std::uint64_t draw = random();
    // The draw is 0 … 2^32 - 1, so (draw * n) >> 32 is 0 … n - 1; for n = 40, a draw of 2^31 gives
    // 20. The product fits in 64 bits for any int n.
    return n <= 0 ? 0 : int((draw * std::uint64_t(n)) >> 32);
}

WearEdge wearStartEdge(int width, int height, QPoint target, std::mt19937& random)
{
    const std::array<bool, 4> excluded {target.y() == 0, target.y() == height - 1,
                                        target.x() == 0, target.x() == width - 1};
    // A one-pixel image excludes all four; then any edge will do.
    const bool anyLeft = std::find(excluded.begin(), excluded.end(), false) != excluded.end();
    // Each of the four edges covers 10 of the 40 values, in the same order as WearEdge and
    // excluded. Every redraw takes another value from the stream.
    int edge = wearDraw(random, 40) / 10;
    while (anyLeft && excluded[std::size_t(edge)])
        edge = wearDraw(random, 40) / 10;
    return WearEdge(edge);
}

QPoint wearEndPoint(int width, int height, QPoint target, std::mt19937& random)
{
    const WearEdge edge = wearStartEdge(width, height, target, random);
    int x, y;
    switch (edge) {
    case WearEdge::Top:
    case WearEdge::Bottom:
        // Top and bottom pick a column; left and right, both handled by default, pick a row.
        x = wearDraw(random, width);
        y = edge == WearEdge::Top ? 0 : height - 1;
        break;
    default:
        y = wearDraw(random, height);
        x = edge == WearEdge::Left ? 0 : width - 1;
        break;
    }
    x = moveTowards(x, target.x(), random);
    y = moveTowards(y, target.y(), random);
    return QPoint(x, y);
}

void blurLine(Bitmap& image, QPoint a, QPoint b, int smear, Colour& inkColor)
{
    if (image.isNull())
        return;
    const int width = image.width(), height = image.height();
    // Clamping puts an end point one past the image, as autoWear's targets can give, onto its last
    // row or column.
    int x1 = std::clamp(a.x(), 0, width - 1), y1 = std::clamp(a.y(), 0, height - 1);
    int x2 = std::clamp(b.x(), 0, width - 1), y2 = std::clamp(b.y(), 0, height - 1);

    QImage& pixels = image.image();
    uchar* const bits = pixels.bits();
    const qsizetype stride = pixels.bytesPerLine();

    withPixels(image.depth(), [&](auto px) {
        // Stored values compare as the colours read back, and a stored value
        // written back is the colour it was read as: the smear copies raw pixels.
        const Stored white = px.encode(kWhite);
        // prev starts as white, so the first pixel of the line never starts a smear.
        Stored prev = white;
        Stored ink = 0;
        bool pickedUp = false;
        int k = 0;
        auto visit = [&](int x, int y) {
            uchar* line = bits + stride * y;
            // cur is read before any paint and then becomes prev, so a smeared pixel still counts
            // as the white it was and cannot start a new pick-up.
            const Stored cur = px.get(line, x);
            // Leaving ink for white: the last ink pixel's value is picked up, and the next smear
            // pixels get it, starting with this one. With smear 0 nothing is painted, but the
            // colour is still picked up.
            if (cur == white && prev != white) {
                ink = prev;
                pickedUp = true;
                k = smear;
            }
            if (k > 0)
                px.set(line, x, ink);
            --k;
            prev = cur;
        };

        // Equal lengths go to the flat branch, so a 45° line steps along x.
        if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
            // Steep: always downwards.
            if (y1 > y2) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            const int xstep = x2 > x1 ? 1 : -1;
            const int dx = std::abs(x2 - x1), dy = y2 - y1;
            // Integer Bresenham: e carries twice the error, and stepping across when e >= 0 keeps
            // the line within half a pixel of the true one.
            int e = 2 * dx - dy;
            int x = x1;
            visit(x, y1);
            for (int y = y1 + 1; y <= y2; ++y) {
                if (e >= 0) {
                    x += xstep;
                    e += 2 * (dx - dy);
                } else {
                    e += 2 * dx;
                }
                visit(x, y);
            }
        } else {
            // Flat, diagonals included: always rightwards.
            if (x1 > x2) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            const int ystep = y2 > y1 ? 1 : -1;
            const int dy = std::abs(y2 - y1), dx = x2 - x1;
            int e = 2 * dy - dx;
            int y = y1;
            visit(x1, y);
            for (int x = x1 + 1; x <= x2; ++x) {
                if (e >= 0) {
                    y += ystep;
                    e += 2 * (dy - dx);
                } else {
                    e += 2 * dy;
                }
                visit(x, y);
            }
        }
        // inkColor changes only when this line picked ink up; otherwise the caller's colour stays.
        if (pickedUp)
            inkColor = px.decode(ink);
    });
}

void wearLine(Bitmap& image, QPoint target, WearKind kind, int smear, Colour& inkColor,
              std::mt19937& random)
{
    // Both ends are drawn before the kind is checked, so blur and inaccuracy take their draws in
    // the same order.
    const QPoint p1 = wearEndPoint(image.width(), image.height(), target, random);
    const QPoint p2 = wearEndPoint(image.width(), image.height(), target, random);
    if (kind == WearKind::Blur) {
        blurLine(image, p1, p2, smear, inkColor);
    } else {
        Canvas canvas(image);
        canvas.pen = kWhite;
        canvas.moveTo(p1.x(), p1.y());
        canvas.lineTo(p2.x(), p2.y());
    }
}

void wearRun(Bitmap& image, QPoint target, WearKind kind, int lines, int smear, Colour& inkColor,
             std::mt19937& random, RenderProgress* progress)
{
    RunProgress status(progress, kind, lines);
    // With lines <= 0 nothing is drawn, but the sink is still cleared.
    for (int i = 1; i <= lines; ++i) {
        wearLine(image, target, kind, smear, inkColor, random);
        status.lineDone(i);
    }
    status.clear();
}

QPoint wearTarget(WearDirection direction, int width, int height)
{
    // Direction numbers follow the grid in reading order: BottomRight = 8 gives column 2, row 2,
    // so (width - 1, height - 1).
    const int column = int(direction) % 3, row = int(direction) / 3;
    if (direction == WearDirection::Centre)
        return QPoint(width / 2, width / 2);
    const int x = column == 0 ? 0 : column == 1 ? width / 2 : width - 1;
    const int y = row == 0 ? 0 : row == 1 ? height / 2 : height - 1;
    return QPoint(x, y);
}

QPoint autoWear(Bitmap& image, int lines, int smear, Colour& inkColor, std::mt19937& random,
                RenderProgress* progress)
{
    int a, b;
    // a and b pick a column and a row from 0 … 2; the pair (1, 1), the centre, is drawn again.
    do {
        a = wearDraw(random, 3);
        b = wearDraw(random, 3);
    } while (a == 1 && b == 1);
    const int width = image.width(), height = image.height();
    // For a or b = 2 the target is one beyond the last column or row; the
    // blur clamps and the white line clips, so the lines stay inside.
    const QPoint blurTarget(width * a / 2, height * b / 2);
    wearRun(image, blurTarget, WearKind::Blur, lines, smear, inkColor, random, progress);
    // The inaccuracy target mirrors the blur one through the middle. On 2800 × 2800 with a = 0, b
    // = 1, the blur aims at (0, 1400) and the inaccuracy at (2800, 1400). The second run continues
    // the same generator stream.
    wearRun(image, QPoint(width * (2 - a) / 2, height * (2 - b) / 2), WearKind::Inaccuracy, lines,
            smear, inkColor, random, progress);
    return blurTarget;
}

void inkFill(Bitmap& image, QPoint point, Colour inkColor)
{
    Canvas canvas(image);
    canvas.brush = inkColor;
    canvas.floodFill(point.x(), point.y());
}

void CorrectionStroke::record(QPoint imagePoint)
{
    // Past the cap the count stays at kCap, and each new point overwrites slot kCap.
    if (count_ < kCap)
        ++count_;
    points_[std::size_t(count_ - 1)] = imagePoint;
}

std::vector<QPoint> CorrectionStroke::recorded() const
{
    // Only the current stroke's count of slots is copied, not points left from earlier strokes.
    return std::vector<QPoint>(points_.begin(), points_.begin() + count_);
}

void correctionRun(Bitmap& image, CorrectionStroke& stroke, WearKind kind, int lines, int smear,
                   Colour& inkColor, std::mt19937& random, RenderProgress* progress)
{
    RunProgress status(progress, kind, lines);
    for (int i = 1; i <= lines; ++i) {
        // Each line draws its point before its end points, all from the same generator.
        const int j = wearDraw(random, stroke.count()) + 1;
        wearLine(image, stroke.point(j), kind, smear, inkColor, random);
        status.lineDone(i);
    }
    stroke.reset();
}

} // namespace kalmor
