/*
 * Draws onto a Bitmap: filled rectangles, ellipses and lines. EllipseRows turns an ellipse's box
 * into a half-width for each row in doubled coordinates. Canvas::ellipse slides a three-row window
 * over those half-widths to split each row into pen outline and brush interior. drawLine walks
 * Bresenham's line in closed form, clipped to the bitmap before any step. moveTo sets the point
 * that lineTo starts from, and lineTo leaves it at its own end.
 */
#include "raster/ellipse_rows.h"
#include "raster/raster_pixels.h"

#include <algorithm>
#include <cmath>

namespace kalmor {

using namespace raster;

namespace raster {

EllipseRows::EllipseRows(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    m_w = (long long)(right) - left;
    m_h = (long long)(bottom) - top;
    // The minus one makes x0 and x1 land on pixels: for left 0 and right 4, sumX is 3, and the
    // middle row's X of 3 gives pixels 0..3.
    m_sumX = (long long)(left) + right - 1;
    m_sumY = (long long)(top) + bottom;
    m_top = top;
    // right and bottom are exclusive, so the last row is bottom - 1.
    m_bottom = (long long)(bottom) - 1;
}

long long EllipseRows::halfWidth(long long Y) const
{
    if (Y < -(m_h - 1) || Y > m_h - 1)
        return -1;
    // Y of -1..1 is the middle row or rows; they take the full width so the ellipse reaches both
    // sides.
    if (Y >= -1 && Y <= 1)
        return m_w - 1;
    using U = UInt128;
    // Products of four 64-bit sides overflow 64 bits, so the exact test uses 128-bit integers.
    const U limit = U(m_w) * U(m_w) * (U(m_h) * U(m_h) - U(Y) * U(Y));  // X²h² <= limit
    auto fits = [&](long long X) { return U(X) * U(X) * U(m_h) * U(m_h) <= limit; };
    // The floating root is only a first guess; the two loops below settle X with the exact integer
    // test.
    const long double root = std::sqrt(1.0L - (long double)(Y) * Y / ((long double)(m_h) * m_h));
    long long X = std::min<long long>(m_w - 1, (long long)(m_w * root));
    // X must keep the parity of m_w - 1, or x0 and x1 would not be whole pixels.
    if ((m_w - 1 - X) % 2 != 0)
        --X;
    while (X + 2 <= m_w - 1 && fits(X + 2))
        X += 2;
    while (X >= 0 && !fits(X))
        X -= 2;
    // (m_w - 1) % 2 is 0 for an odd width (one centre pixel) and 1 for an even width (two centre
    // pixels).
    return std::max(X, (m_w - 1) % 2);  // the centre pixel(s) at least
}

} // namespace raster

void Canvas::fillRect(const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int top = std::max(r.top(), 0);
    // Rows are clipped here; each row's columns go to fillSpan unclipped.
    const int bottom = std::min<long long>((long long)(r.y()) + r.height() - 1, m_target.height() - 1);
    for (int y = top; y <= bottom; ++y)
        fillSpan(m_target, y, r.x(), (long long)(r.x()) + r.width() - 1, brush);
}

void Canvas::ellipse(int left, int top, int right, int bottom)
{
    const EllipseRows rows(left, top, right, bottom);
    if (rows.empty())
        return;
    const int y0 = int(std::max(rows.top(), 0LL));
    const int y1 = int(std::min<long long>(rows.bottom(), m_target.height() - 1));
    // Each row's half-width serves the rows above and below too, so it is
    // worked out once as the window slides down.
    long long Y = rows.rowY(y0);
    // above is the row before y0 even when that row lies off the bitmap, so the first visible
    // row's interior is still right.
    long long above = rows.halfWidth(Y - 2);
    long long outer = rows.halfWidth(Y);
    for (int y = y0; y <= y1; ++y, Y += 2) {
        const long long below = rows.halfWidth(Y + 2);
        // Pixels whose 4-neighbours are all inside are interior; the rest is the outline.
        const long long inner = std::min({outer - 2, above, below});
        fillSpan(m_target, y, rows.x0(outer), rows.x1(outer), pen);
        // inner is negative when a row has no interior, and then the whole row stays pen.
        if (inner >= 0)
            fillSpan(m_target, y, rows.x0(inner), rows.x1(inner), brush);
        above = outer;
        outer = below;
    }
}

void Canvas::moveTo(int x, int y)
{
    m_current = QPoint(x, y);
}

void Canvas::lineTo(int x, int y)
{
    // The end pixel is left out, so the next lineTo from this point does not draw it twice.
    drawLine(m_target, m_current, QPoint(x, y), pen, false);
    m_current = QPoint(x, y);
}

namespace raster {

// Bresenham's walk in closed form: at step i along the major axis the minor
// axis has moved round-half-up(i × dMinor / dMajor). The closed form lets the
// walk start at the first step inside the bitmap.
void drawLine(Bitmap& bitmap, QPoint a, QPoint b, Colour c, bool withEnd)
{
    if (bitmap.isNull())
        return;
    const long long dx = (long long)(b.x()) - a.x(), dy = (long long)(b.y()) - a.y();
    const bool flat = std::llabs(dx) >= std::llabs(dy);
    const long long majorStart = flat ? a.x() : a.y(), minorStart = flat ? a.y() : a.x();
    const long long dMajor = std::llabs(flat ? dx : dy), dMinor = std::llabs(flat ? dy : dx);
    const int majorStep = (flat ? dx : dy) < 0 ? -1 : 1, minorStep = (flat ? dy : dx) < 0 ? -1 : 1;
    const long long majorSize = flat ? bitmap.width() : bitmap.height();
    const long long minorSize = flat ? bitmap.height() : bitmap.width();

    long long first = 0, last = withEnd ? dMajor : dMajor - 1;
    if (majorStep > 0) {
        // With majorStart -3 and step +1, first becomes 3, the first step at major 0.
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorSize - 1));
        last = std::min(last, majorStart);
    }
    if (first > last)
        return;

    // For a single point dMajor is 0; taking at least 1 keeps the division defined.
    const long long denominator = 2 * std::max(dMajor, 1LL);
    // The offset at step i is floor((2·i·dMinor + dMajor) / (2·dMajor)). For dMinor 1, dMajor 4
    // and i 2 this is 8 / 8 = 1, so 0.5 rounds up.
    const Int128 start = Int128(2) * first * dMinor + dMajor;
    long long offset = (long long)(start / denominator);
    long long remainder = (long long)(start % denominator);

    withPixels(bitmap.depth(), [&](auto px) {
        const Stored v = px.encode(c);
        for (long long i = first; i <= last; ++i) {
            const long long major = majorStart + majorStep * i;
            const long long minor = minorStart + minorStep * offset;
            // Steps with the minor coordinate off the bitmap still advance the walk; they only
            // skip the write.
            if (minor >= 0 && minor < minorSize) {
                const int x = int(flat ? major : minor), y = int(flat ? minor : major);
                px.set(bitmap.image().scanLine(y), x, v);
            }
            remainder += 2 * dMinor;
            if (remainder >= denominator) {
                remainder -= denominator;
                ++offset;
            }
        }
    });
}

} // namespace raster

} // namespace kalmor
