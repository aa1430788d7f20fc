#include "render/band_drawing_p.h"
#include "raster/raster_pixels.h"
#include "render/truncated_steps.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>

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

InkedRuns::InkedRuns(const PictureInk& ink, std::int64_t rows, bool bottomUp)
    : m_columns(size_t(ink.width()))
{
    // Counted from the top, cell row m shows picture row m * hp / rows, so
    // picture row p shows on cell rows start[p] .. start[p + 1] - 1 (none
    // when the band has fewer rows than the picture).
    const std::int64_t hp = ink.height();
    std::vector<std::int64_t> start(size_t(hp) + 1, rows);
    TruncatedSteps shown(hp, rows);
    for (std::int64_t m = 0; m < rows; ++m, shown.next())
        start[size_t(shown.value())] = std::min(start[size_t(shown.value())], m);
    for (std::int64_t p = hp - 1; p >= 0; --p)
        start[size_t(p)] = std::min(start[size_t(p)], start[size_t(p + 1)]);

    for (std::int64_t x = 0; x < ink.width(); ++x) {
        std::vector<Run>& runs = m_columns[size_t(x)];
        for (std::int64_t i = 0; i < hp; ++i) {
            const std::int64_t p = bottomUp ? hp - 1 - i : i;
            Run cells {start[size_t(p)], start[size_t(p + 1)]};
            if (bottomUp)
                cells = {rows - cells.end, rows - cells.first};
            if (cells.first == cells.end || !ink.at(x, p))
                continue;
            if (!runs.empty() && runs.back().end == cells.first)
                runs.back().end = cells.end;
            else
                runs.push_back(cells);
        }
    }
}

namespace {

// A cell wider or taller than this is not a cell of a sane band (edges of a
// folded offset outline); the general polygon fill handles it instead.
constexpr int kLargestCell = 64;

bool isShort(QPoint from, QPoint to)
{
    return std::abs(to.x() - from.x()) <= 1 && std::abs(to.y() - from.y()) <= 1;
}

// Passes each pixel of the line from `from` to `to`, both ends included, to
// record (Bresenham). The walk back from `to` may pass other pixels.
template <class Record>
void walkEdge(QPoint from, QPoint to, Record record)
{
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        record(QPoint(x, y));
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

// The or of every step across or along between points p[0..count] and,
// through up and down, whether their rows ever go up or down.
int stepsAlong(const QPoint* p, int count, bool& up, bool& down)
{
    int steps = 0;
    for (int i = 0; i < count; ++i) {
        const int dy = p[i + 1].y() - p[i].y();
        steps |= std::abs(p[i + 1].x() - p[i].x()) | std::abs(dy);
        up |= dy < 0;
        down |= dy > 0;
    }
    return steps;
}

// The same from each point of p to the point of q beside it.
int stepsBetween(const QPoint* p, const QPoint* q, int count, bool& up, bool& down)
{
    int steps = 0;
    for (int i = 0; i <= count; ++i) {
        const int dy = q[i].y() - p[i].y();
        steps |= std::abs(q[i].x() - p[i].x()) | std::abs(dy);
        up |= dy < 0;
        down |= dy > 0;
    }
    return steps;
}

// Widens the spans of rows first..last to take in each pixel passed; other
// rows are dropped, as they would be clipped anyway.
struct SpanRecorder {
    int* left;
    int* right;
    int first;
    int last;

    void operator()(QPoint p) const
    {
        if (p.y() < first || p.y() > last)
            return;
        left[p.y()] = std::min(left[p.y()], p.x());
        right[p.y()] = std::max(right[p.y()], p.x());
    }
};

} // namespace

CellPainter::CellPainter(Canvas& canvas)
    : m_canvas(canvas), m_width(canvas.target().width()), m_height(canvas.target().height()),
      m_left(kLargestCell + 1), m_right(kLargestCell + 1),
      m_columnLeft(size_t(std::max(m_height, 0)), std::numeric_limits<int>::max()),
      m_columnRight(size_t(std::max(m_height, 0)), std::numeric_limits<int>::min()),
      m_bits(canvas.target().image().bits()),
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
        if (!isShort(from, to))
            walkEdge(from, to, [&](QPoint p) { record(p, top); });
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

// Neighbouring cells of a column share the two corners between them, so a
// column of cells that never steps back in rows fills no gap between them:
// with both lines of corners going the same way down the rows, cell i lies
// on rows up to its shared corners with cell i + 1 and cell i + 1 on rows
// from them, so the cells that reach a row are consecutive, and each two of
// them meet on it in a pixel of the edge they share (or, for a long edge
// walked both ways, in neighbouring pixels). The union of their spans on a
// row is then one span, from the leftmost to the rightmost pixel any of
// their edges passes there; a column is filled as that.
void CellPainter::fillColumn(const QPoint* a, const QPoint* b, int count)
{
    if (count <= 0)
        return;
    // The way rows go from a to b does not matter within one column.
    bool up = false, down = false, acrossUp = false, acrossDown = false;
    const int steps = stepsAlong(a, count, up, down) | stepsAlong(b, count, up, down)
                      | stepsBetween(a, b, count, acrossUp, acrossDown);
    // A cell whose edges step less than half the largest cell is no larger;
    // any other goes to the general fill, and its column cell by cell.
    if ((up && down) || steps >= kLargestCell / 2) {
        for (int i = 0; i < count; ++i)
            fill(a[i], b[i], b[i + 1], a[i + 1]);
        return;
    }

    // The rows going one way, the column lies between those of its ends.
    if (!openRows({a[0], b[0], a[count], b[count]}))
        return;
    const SpanRecorder record {m_columnLeft.data(), m_columnRight.data(), m_firstRow, m_lastRow};
    for (int i = 0; i <= count; ++i) {
        record(a[i]);
        record(b[i]);
    }
    // The long edges as each cell walks them: the sides a[i + 1] -> a[i]
    // and b[i] -> b[i + 1], the edge a -> b below a cell and b -> a above.
    if (steps > 1) {
        for (int i = 0; i <= count; ++i) {
            if (!isShort(a[i], b[i])) {
                if (i < count)
                    walkEdge(a[i], b[i], record);
                if (i > 0)
                    walkEdge(b[i], a[i], record);
            }
            if (i < count && !isShort(a[i + 1], a[i]))
                walkEdge(a[i + 1], a[i], record);
            if (i < count && !isShort(b[i], b[i + 1]))
                walkEdge(b[i], b[i + 1], record);
        }
    }
    fillColumnRows();
}

// Columns side by side paint as one when each line steps at most a pixel
// from corner to corner, no cell is too large for the cell fill, and the
// rows of the corners go one way down all lines and one way from each line
// to the next. Then each column is one span on a row (see fillColumn), a
// column between two that reach a row reaches it too, and two neighbouring
// columns reaching a row meet there: walking down their shared line, whose
// rows step by at most one, from a corner at or above the row to one at or
// below it passes a corner on the row. So the union on each row is again
// one span between the outermost pixels the cells' edges pass on it.
void CellPainter::fillColumns(const QPoint* const* lines, int columns, int count, bool laterLineFirst)
{
    if (count <= 0)
        return;
    int k = 0;
    while (k < columns) {
        bool alongUp = false, alongDown = false, acrossUp = false, acrossDown = false;
        int along = stepsAlong(lines[k], count, alongUp, alongDown), across = 0;
        int end = k;  // lines k..end join
        while (end < columns) {
            bool au = alongUp, ad = alongDown, cu = acrossUp, cd = acrossDown;
            const int moreAlong = along | stepsAlong(lines[end + 1], count, au, ad);
            const int moreAcross = across | stepsBetween(lines[end], lines[end + 1], count, cu, cd);
            if (moreAlong > 1 || moreAcross >= kLargestCell / 2 || (au && ad) || (cu && cd))
                break;
            along = moreAlong, across = moreAcross;
            alongUp = au, alongDown = ad, acrossUp = cu, acrossDown = cd;
            ++end;
        }
        if (end == k) {
            if (laterLineFirst)
                fillColumn(lines[k + 1], lines[k], count);
            else
                fillColumn(lines[k], lines[k + 1], count);
            ++k;
            continue;
        }
        // The rows going one way both ways, the outermost rows are at the
        // four outer corners.
        if (!openRows({lines[k][0], lines[k][count], lines[end][0], lines[end][count]})) {
            k = end;
            continue;
        }
        const SpanRecorder record {m_columnLeft.data(), m_columnRight.data(), m_firstRow, m_lastRow};
        for (int line = k; line <= end; ++line)
            for (int i = 0; i <= count; ++i)
                record(lines[line][i]);
        // Long edges between the lines as each cell walks them: from a to
        // b below it, back above it.
        for (int line = k; across > 1 && line < end; ++line) {
            const QPoint* a = lines[laterLineFirst ? line + 1 : line];
            const QPoint* b = lines[laterLineFirst ? line : line + 1];
            for (int i = 0; i <= count; ++i) {
                if (isShort(a[i], b[i]))
                    continue;
                if (i < count)
                    walkEdge(a[i], b[i], record);
                if (i > 0)
                    walkEdge(b[i], a[i], record);
            }
        }
        fillColumnRows();
        k = end;
    }
}

// Opens the spans of the rows from the highest to the lowest of the corners,
// clipped to the target; false when none of them is inside.
bool CellPainter::openRows(std::initializer_list<QPoint> corners)
{
    const auto [top, bottom] = std::minmax_element(corners.begin(), corners.end(),
                                                   [](QPoint p, QPoint q) { return p.y() < q.y(); });
    m_firstRow = std::max(top->y(), 0);
    m_lastRow = std::min(bottom->y(), m_height - 1);
    return m_firstRow <= m_lastRow;
}

// Fills the column's spans, clipped to the target, and empties its rows.
void CellPainter::fillColumnRows()
{
    int* const left = m_columnLeft.data();
    int* const right = m_columnRight.data();
    const int lastX = m_width - 1;
    raster::withPixels(m_canvas.target().depth(), [&](auto px) {
        using Px = decltype(px);
        for (int y = m_firstRow; y <= m_lastRow; ++y) {
            const int x0 = std::max(left[y], 0), x1 = std::min(right[y], lastX);
            if (x0 <= x1)
                raster::fillRow<Px>(m_bits + qsizetype(y) * m_bytesPerLine, x0, x1, m_stored);
            left[y] = std::numeric_limits<int>::max();
            right[y] = std::numeric_limits<int>::min();
        }
    });
}

} // namespace kalmor::band
