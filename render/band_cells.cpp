#include "render/band_drawing_p.h"
#include "raster/raster_pixels.h"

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
      m_left(kLargestCell + 1), m_right(kLargestCell + 1), m_bits(canvas.target().image().bits()),
      m_bytesPerLine(canvas.target().image().bytesPerLine()),
      m_stored(raster::encode(canvas.target().depth(), canvas.brush))
{
}

inline void CellPainter::record(QPoint p, int top)
{
    const size_t row = size_t(p.y() - top);
    m_left[row] = std::min(m_left[row], p.x());
    m_right[row] = std::max(m_right[row], p.x());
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
    // An edge between corners at most a pixel apart passes its two corners
    // and nothing else, and most edges of a cell are such; the corners are
    // recorded once here and only longer edges are walked.
    const QPoint corners[5] = {a, b, c, d, a};
    for (int i = 0; i < 4; ++i) {
        const QPoint from = corners[i], to = corners[i + 1];
        record(from, top);
        if (std::abs(to.x() - from.x()) > 1 || std::abs(to.y() - from.y()) > 1)
            walkEdge(from, to, top);
    }
    fillRows(top, rows);
}

// The spans of rows top..top + rows - 1 gathered from the edges, clipped to
// the target. They are a few pixels long, so each pixel is set on its own.
void CellPainter::fillRows(int top, int rows)
{
    const int first = std::max(0, -top), last = std::min(rows - 1, m_height - 1 - top);
    raster::withPixels(m_canvas.target().depth(), [&](auto px) {
        for (int r = first; r <= last; ++r) {
            uchar* line = m_bits + qsizetype(top + r) * m_bytesPerLine;
            const int x1 = std::min(m_right[size_t(r)], m_width - 1);
            for (int x = std::max(m_left[size_t(r)], 0); x <= x1; ++x)
                px.set(line, x, m_stored);
        }
    });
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
        record(QPoint(x, y), top);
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
