#include "render/band_drawing_p.h"
#include "raster/raster_surface.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace kalmor::band {

PictureInk::PictureInk(const Bitmap* picture)
{
    if (!picture || picture->isNull())
        return;
    m_width = picture->width();
    m_height = picture->height();
    m_ink.resize(size_t(m_width) * size_t(m_height));
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            m_ink[size_t(y) * size_t(m_width) + size_t(x)] = picture->pixel(x, y) != kWhite;
}

namespace {

// A cell wider or taller than this is not a cell of a sane band (edges of a
// folded offset outline); the general polygon fill handles it instead.
constexpr int kLargestCell = 64;

} // namespace

CellPainter::CellPainter(Canvas& canvas)
    : m_canvas(canvas), m_width(canvas.target().width()), m_height(canvas.target().height()),
      m_left(kLargestCell + 1), m_right(kLargestCell + 1)
{
}

void CellPainter::fill(QPoint a, QPoint b, QPoint c, QPoint d)
{
    const int left = std::min({a.x(), b.x(), c.x(), d.x()});
    const int right = std::max({a.x(), b.x(), c.x(), d.x()});
    const int top = std::min({a.y(), b.y(), c.y(), d.y()});
    const int bottom = std::max({a.y(), b.y(), c.y(), d.y()});
    if (right < 0 || bottom < 0 || left >= m_width || top >= m_height)
        return;
    if (right - left > kLargestCell || bottom - top > kLargestCell) {
        const QPoint corners[4] = {a, b, c, d};
        m_canvas.polygon(corners, 4);
        return;
    }

    const int rows = bottom - top + 1;
    std::fill_n(m_left.begin(), rows, right);
    std::fill_n(m_right.begin(), rows, left);
    walkEdge(a, b, top);
    walkEdge(b, c, top);
    walkEdge(c, d, top);
    walkEdge(d, a, top);
    for (int r = 0; r < rows; ++r)
        m_canvas.fillRect(QRect(m_left[size_t(r)], top + r, m_right[size_t(r)] - m_left[size_t(r)] + 1, 1));
}

// Records on each row the leftmost and rightmost pixel of the line from
// `from` to `to`, both ends included (Bresenham).
void CellPainter::walkEdge(QPoint from, QPoint to, int top)
{
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        const size_t row = size_t(y - top);
        m_left[row] = std::min(m_left[row], x);
        m_right[row] = std::max(m_right[row], x);
        if (x == to.x() && y == to.y())
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace kalmor::band
