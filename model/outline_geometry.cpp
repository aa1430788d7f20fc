#include "model/outline_geometry.h"

#include "model/seal_design.h"
#include "model/units.h"
#include "raster/raster_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace kalmor {

namespace {

constexpr long double kSampleStepMm = 0.01L;

// Sampling every 0.01 mm costs one step per hundredth of a millimetre. A
// seal segment is at most a few hundred mm long; longer ones only come from
// damaged files and would stall the render, so for them the nearest point
// over the same range [0.01, L] is computed directly.
constexpr long double kMaxSampledLengthMm = 1000.0L;

// Lines whose directions differ by less than this sine count as parallel:
// their computed intersection would be rounding noise, possibly far away.
constexpr double kParallelSine = 1e-9;

// Least squared distance from the centre over the samples of one segment,
// or -1 when the segment has no length or no finite extent.
long double leastSquaredDistance(const OutlineSegment& s)
{
    const long double x1 = s.x1, y1 = s.y1;
    const long double dx = static_cast<long double>(s.x2) - x1;
    const long double dy = static_cast<long double>(s.y2) - y1;
    const long double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0L) || !std::isfinite(length) || !std::isfinite(x1) || !std::isfinite(y1))
        return -1.0L;

    auto squaredAt = [&](long double t) {
        const long double px = x1 + dx * t / length;
        const long double py = y1 + dy * t / length;
        return px * px + py * py;
    };

    if (length > kMaxSampledLengthMm) {
        const long double nearest = -(x1 * dx + y1 * dy) / length;
        return squaredAt(std::clamp(nearest, kSampleStepMm, length));
    }

    long double best = -1.0L;
    for (long double t = kSampleStepMm;; t += kSampleStepMm) {
        const long double r2 = squaredAt(t);
        if (best < 0.0L || r2 < best)
            best = r2;
        if (t + kSampleStepMm >= length)
            break;
    }
    return best;
}

// The radius of the inner circle of sides 1..n, measured afresh.
double measuredInnerRadius(const SegmentTable& segments, int n)
{
    long double best = -1.0L;
    for (int i = 1; i <= n; ++i) {
        const long double r2 = leastSquaredDistance(segments[std::size_t(i)]);
        if (r2 >= 0.0L && (best < 0.0L || r2 < best))
            best = r2;
    }
    return best < 0.0L ? 0.0 : static_cast<double>(std::sqrt(best));
}

// Every render measures its outline, one step per 0.01 mm of side, while
// redraws mostly show the outline of the render before. So the last sides
// measured are kept with their radius; they make the whole key, bit for
// bit, and any change of them measures afresh. Each thread keeps its own,
// so renders on several threads never share one.
double innerRadius(const SegmentTable& segments, int n)
{
    struct Measured {
        std::vector<OutlineSegment> sides;
        double radius = 0.0;
    };
    thread_local Measured last {{}, -1.0};
    const OutlineSegment* first = segments.data() + 1;
    const std::size_t bytes = std::size_t(n) * sizeof(OutlineSegment);
    if (last.radius >= 0.0 && last.sides.size() == std::size_t(n)
        && (bytes == 0 || std::memcmp(last.sides.data(), first, bytes) == 0))
        return last.radius;
    last.radius = measuredInnerRadius(segments, n);
    last.sides.assign(first, first + n);
    return last.radius;
}

int saturatedInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

void getradius(SealDesign& design)
{
    switch (design.shapeKind) {
    case ShapeKind::Circle:
        design.innerRadiusMm = design.radiusMm;
        return;
    case ShapeKind::Ellipse:
        design.innerRadiusMm = std::min(design.radiusXMm, design.radiusYMm);
        return;
    case ShapeKind::Polyline:
    case ShapeKind::RegularPolygon:
    case ShapeKind::Rectangle:
        design.innerRadiusMm = innerRadius(design.segments, clampedSegmentCount(design.segmentCount));
        return;
    case ShapeKind::None:
        return;
    }
}

void getp(double& px, double& py, double x1, double y1, double x2, double y2, double d)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0)
        length = 1.0;
    const double c1x = x1 - d * dy / length, c1y = y1 + d * dx / length;
    const double c2x = x1 + d * dy / length, c2y = y1 - d * dx / length;
    const double r1 = c1x * c1x + c1y * c1y;
    const double r2 = c2x * c2x + c2y * c2y;
    const bool takeFirst = d > 0.0 ? r1 < r2 : r1 > r2;
    px = takeFirst ? c1x : c2x;
    py = takeFirst ? c1y : c2y;
}

void getsec(double& x, double& y, double a1x, double a1y, double a2x, double a2y, double b1x,
            double b1y, double b2x, double b2y)
{
    const double dax = a2x - a1x, day = a2y - a1y;
    const double dbx = b2x - b1x, dby = b2y - b1y;
    const double cross = dax * dby - day * dbx;
    const double scale = std::hypot(dax, day) * std::hypot(dbx, dby);
    x = b1x;
    y = b1y;
    if (!(std::abs(cross) > kParallelSine * scale))
        return;

    // Line A: dax*y - day*x = ca; line B: dbx*y - dby*x = cb. Solve through
    // whichever of A's components is usable as a divisor.
    const double ca = a1y * dax - a1x * day;
    const double cb = b1y * dbx - b1x * dby;
    double sx, sy;
    if (std::abs(dax) > 0.000001 || day == 0.0) {
        sx = (cb - dbx * ca / dax) / (dbx * day / dax - dby);
        sy = (ca + day * sx) / dax;
    } else {
        sy = (cb - dby * ca / day) / (dbx - dby * dax / day);
        sx = (dax * sy - ca) / day;
    }
    if (std::isfinite(sx) && std::isfinite(sy)) {
        x = sx;
        y = sy;
    }
}

void getline(const SegmentTable& src, SegmentTable& dst, int segmentCount, double d, bool noMitre)
{
    const int n = clampedSegmentCount(segmentCount);
    SegmentTable work = src;
    work[0] = src[n];
    work[n + 1] = src[1];

    for (int i = 0; i <= n; ++i) {
        const OutlineSegment& cur = work[i];
        const OutlineSegment& next = work[i + 1];
        double ex, ey, ax, ay, bx, by, fx, fy;
        getp(ex, ey, cur.x2, cur.y2, cur.x1, cur.y1, d);
        getp(ax, ay, cur.x1, cur.y1, cur.x2, cur.y2, d);
        getp(bx, by, next.x1, next.y1, next.x2, next.y2, d);
        getp(fx, fy, next.x2, next.y2, next.x1, next.y1, d);

        const bool joined = std::abs(cur.x2 - next.x1) + std::abs(cur.y2 - next.y1) < 0.0001;
        if (joined && !noMitre) {
            double jx, jy;
            getsec(jx, jy, ax, ay, ex, ey, bx, by, fx, fy);
            ex = bx = jx;
            ey = by = jy;
        }
        dst[i].x2 = ex;
        dst[i].y2 = ey;
        dst[i + 1].x1 = bx;
        dst[i + 1].y1 = by;
    }
}

double geta(double x1, double y1, double x2, double y2)
{
    constexpr double pi = std::numbers::pi;
    const double a = x1 - x2;
    const double b = y1 - y2;
    double theta = std::abs(a) < 0.000001 ? pi / 2 : std::atan(std::abs(b / a));
    if (std::abs(b) < 0.000001)
        theta = 0.0;
    if (a < 0.0)
        theta = pi - theta;
    if (b < 0.0)
        theta = 2 * pi - theta;
    return -theta - pi;
}

std::array<QPoint, 4> polyCorners(int cx, int cy, double x1, double y1, double x2, double y2,
                                  double x3, double y3, double x4, double y4, int formSizeMm)
{
    const int extent = saturatedInt(2 * static_cast<std::int64_t>(std::min(cx, cy)));
    auto at = [&](double x, double y) {
        return QPoint(saturatedInt(std::int64_t(cx) + mmtop(extent, x, formSizeMm)),
                      saturatedInt(std::int64_t(cy) + mmtop(extent, y, formSizeMm)));
    };
    return {at(x1, y1), at(x2, y2), at(x3, y3), at(x4, y4)};
}

void poly2(Canvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const QPoint corners[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    canvas.polygon(corners, 4);
}

} // namespace kalmor
