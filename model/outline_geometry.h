#pragma once

#include "model/outline_segment.h"

#include <QPoint>

#include <array>

namespace kalmor {

class Canvas;
struct SealDesign;

// Geometry of the outline, millimetres around the seal centre with y down.

// Sets design.innerRadiusMm from the outline: the radius of a circle, the
// smaller semi-axis of an ellipse, and for the segment kinds the least
// distance from the centre to points sampled every 0.01 mm along segments
// 1..N (from 0.01 on; a segment's start is never sampled). Zero-length and
// non-finite segments are skipped; when no segment is left the radius is
// 0, since an outline without extent leaves no room inside. Kind None
// leaves the value alone.
void getradius(SealDesign& design);

// The point |d| from (x1, y1) perpendicular to the line towards (x2, y2):
// for d > 0 the candidate nearer the seal centre, otherwise the farther
// one. Equal distances pick (x1 + d*dy/L, y1 - d*dx/L). A zero-length
// direction returns (x1, y1).
void getp(double& px, double& py, double x1, double y1, double x2, double y2, double d);

// Intersection of the line through a1, a2 with the line through b1, b2.
// Parallel or (nearly) coincident lines, and a zero-length direction, have
// no usable intersection; the result is then b1, which is where an offset
// outline's next segment starts.
void getsec(double& x, double& y, double a1x, double a1y, double a2x, double a2y, double b1x,
            double b1y, double b2x, double b2y);

// Writes into dst the outline src[1..N] moved inward by d mm (outward for
// d < 0), N = segmentCount clamped to 0..996. The outline is treated as
// closed: segment N precedes segment 1. Where a segment's end meets the
// next one's start, both move to the intersection of the offset lines (a
// mitred corner) unless noMitre; otherwise each segment moves on its own.
// dst[1..N], dst[0]'s end and dst[N + 1]'s start are written; src is read
// in full first, so src and dst may be the same table.
void getline(const SegmentTable& src, SegmentTable& dst, int segmentCount, double d, bool noMitre);

// The direction from (x1, y1) to (x2, y2) measured counter-clockwise on
// the screen, as -theta - pi where theta in [0, 2pi] is the direction of
// (x1 - x2, y1 - y2); the result lies in -3pi..-pi. Components under
// 0.000001 count as zero.
double geta(double x1, double y1, double x2, double y2);

// Pixel corners of a quadrilateral given in mm around pixel (cx, cy):
// each coordinate becomes c + mmtop(2 * min(cx, cy), v, formSizeMm).
std::array<QPoint, 4> polyCorners(int cx, int cy, double x1, double y1, double x2, double y2,
                                  double x3, double y3, double x4, double y4, int formSizeMm);

// Fills the quadrilateral with the canvas brush and outlines it with its pen;
// corners in pixels.
void poly2(Canvas& canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

} // namespace kalmor
