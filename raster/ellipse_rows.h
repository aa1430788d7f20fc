#pragma once

// The rows of Canvas::ellipse, for the raster code that draws ellipses: the
// canvas itself and the stacks of concentric ellipses that write each pixel once.

namespace kalmor::raster {

// An ellipse in the box left..right-1 x top..bottom-1 (corners in either
// order), row by row. Pixel x lies at X = 2x + 1 - (left + right), row y at
// Y = 2y + 1 - (top + bottom); a pixel is inside when its centre is inside the
// ellipse with semi-axes w / 2 and h / 2, that is X²h² + Y²w² <= w²h². The
// middle row(s) always reach the left and right sides and every row keeps at
// least its centre pixel(s), so the ellipse touches all four sides of its box
// even when it is very flat or thin.
class EllipseRows {
public:
    EllipseRows(int left, int top, int right, int bottom);

    // A box of no width or no height has no pixels.
    bool empty() const { return m_w == 0 || m_h == 0; }
    // The rows top()..bottom() hold pixels.
    long long top() const { return m_top; }
    long long bottom() const { return m_bottom; }

    // Y of row y.
    long long rowY(long long y) const { return 2 * y + 1 - m_sumY; }
    // Half-width of the row at Y in doubled units around the box centre;
    // -1 for rows outside the box.
    long long halfWidth(long long Y) const;
    // The pixels x0..x1 of a row of half-width X: X and the box's doubled
    // centre have the same parity, so both ends are whole.
    long long x0(long long X) const { return (m_sumX - X) / 2; }
    long long x1(long long X) const { return (m_sumX + X) / 2; }

private:
    long long m_w = 0, m_h = 0;
    long long m_sumX = 0, m_sumY = 0;  // x = (X + sumX) / 2, y = (Y + sumY - 1) / 2
    long long m_top = 0, m_bottom = -1;
};

} // namespace kalmor::raster
