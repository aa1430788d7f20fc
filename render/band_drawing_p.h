#pragma once

// Pieces shared by the band drawing files; not part of the core's interface.

#include "raster/colour.h"
#include "model/units.h"
#include "render/band_drawing.h"
#include "render/seal_marks.h"

#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kalmor {

class Canvas;

namespace band {

// More cells (or arc steps) than this only come from absurd sizes, e.g. a
// typed radius of kilometres; such a band is left unpainted rather than
// keeping the render busy for minutes.
inline constexpr std::int64_t kMaxBandWork = std::int64_t(1) << 26;

// Pictures along one band or side; more cannot show at any resolution, and
// the bound keeps the column arithmetic within 64 bits.
inline constexpr std::int64_t kMaxRepeats = std::int64_t(1) << 20;

// Pixel coordinates far outside any bitmap are pinned here, so the integer
// arithmetic on cell corners cannot overflow; such cells are clipped anyway.
inline constexpr std::int64_t kFarPixel = std::int64_t(1) << 28;

inline int pinnedPixel(std::int64_t v)
{
    return int(std::clamp(v, -kFarPixel, kFarPixel));
}

// The target's pixel scale: cx, cy its centre, formSizeMm mm span s pixels.
struct PixelScale {
    int cx = 0;
    int cy = 0;
    int s = 0;
    int formSizeMm = 1;

    int px(double mm) const { return mmtop(s, mm, formSizeMm); }
};

// Which pixels of a picture a band paints: every one that is not exactly
// white. Positions outside the picture paint nothing.
class PictureInk {
public:
    explicit PictureInk(const Bitmap* picture);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    bool at(std::int64_t x, std::int64_t y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_ink[size_t(y * m_width + x)];
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_ink;
};

// The runs of inked cells down each column of a band of `rows` cell rows,
// cell row m from the top showing picture row m * height / rows, or from the
// bottom when bottomUp: white cells need neither corners nor paint.
class InkedRuns {
public:
    struct Run {
        std::int64_t first;  // the first inked cell row
        std::int64_t end;    // one past the last
        bool operator==(const Run& o) const { return first == o.first && end == o.end; }
    };

    InkedRuns(const PictureInk& ink, std::int64_t rows, bool bottomUp);
    // The runs of picture column x, top to bottom; none outside the picture.
    const std::vector<Run>& of(std::int64_t x) const
    {
        return x >= 0 && x < std::int64_t(m_columns.size()) ? m_columns[size_t(x)] : m_none;
    }

private:
    std::vector<std::vector<Run>> m_columns;
    std::vector<Run> m_none;
};

// Fills the small quadrilateral cells of a band of pictures in the canvas's
// brush colour, boundary pixels included: each row of a cell is one span
// between the outermost pixels its four edges pass on that row. Cells are a
// pixel or two across, so this is much cheaper than a general polygon fill,
// and their rows go straight into the target's memory.
class CellPainter final : public CellSink {
public:
    explicit CellPainter(Canvas& canvas);
    void fill(QPoint a, QPoint b, QPoint c, QPoint d);
    // Fills cells 0..count-1 of a column between the lines of corners a and
    // b (count + 1 each), cell i being fill(a[i], b[i], b[i + 1], a[i + 1]),
    // with the same pixels as filling them one by one.
    void fillColumn(const QPoint* a, const QPoint* b, int count);
    // Fills the columns between neighbouring lines of corners, lines[k] and
    // lines[k + 1] for k = 0..columns-1 (count + 1 corners each), as
    // fillColumn(lines[k], lines[k + 1], count) would, or with the two
    // swapped when laterLineFirst.
    void fillColumns(const QPoint* const* lines, int columns, int count,
                     bool laterLineFirst) override;

private:
    void record(QPoint p, int top);
    void fillRows(int top, int rows);
    bool openRows(std::initializer_list<QPoint> corners);
    void fillColumnRows();

    Canvas& m_canvas;
    int m_width;
    int m_height;
    std::vector<int> m_left;
    std::vector<int> m_right;
    // Leftmost and rightmost pixel of a merged column on every target row;
    // rows m_firstRow..m_lastRow are in use, all others empty.
    std::vector<int> m_columnLeft;
    std::vector<int> m_columnRight;
    int m_firstRow = 0;
    int m_lastRow = -1;
    uchar* m_bits;
    qsizetype m_bytesPerLine;
    std::uint32_t m_stored;  // the brush as the target stores it
};

// Gathers the columns of a band of pictures and hands those in a row with
// the same inked runs to the painter together, so that each line of corners
// is found once, not once for each of its two columns. A Line gives the
// corners of a run's cells with cornersOf(corners, run); consecutive
// columns share a line (`from` of one is `to` of the one before) until
// flush(). The band's pen and brush are one colour, so the cells may be
// painted in any order.
template <class Line>
class ColumnStretch {
public:
    ColumnStretch(CellSink& painter, bool laterLineFirst)
        : m_painter(painter), m_laterLineFirst(laterLineFirst)
    {
    }

    void add(const Line& from, const Line& to, const std::vector<InkedRuns::Run>& runs)
    {
        if (m_runs && (*m_runs != runs || m_lines.size() > kLongest))
            flush();
        if (m_lines.empty())
            m_lines.push_back(from);
        m_lines.push_back(to);
        m_runs = &runs;
    }

    void flush()
    {
        if (m_runs && !m_runs->empty()) {
            m_corners.resize(m_lines.size());
            m_pointers.resize(m_lines.size());
            for (const InkedRuns::Run& run : *m_runs) {
                for (size_t k = 0; k < m_lines.size(); ++k) {
                    m_lines[k].cornersOf(m_corners[k], run);
                    m_pointers[k] = m_corners[k].data();
                }
                m_painter.fillColumns(m_pointers.data(), int(m_lines.size()) - 1,
                                      int(run.end - run.first), m_laterLineFirst);
            }
        }
        m_lines.clear();
        m_runs = nullptr;
    }

private:
    // Columns held at most, so the corners kept stay small.
    static constexpr size_t kLongest = 64;

    CellSink& m_painter;
    bool m_laterLineFirst;
    std::vector<Line> m_lines;
    const std::vector<InkedRuns::Run>* m_runs = nullptr;
    std::vector<std::vector<QPoint>> m_corners;
    std::vector<const QPoint*> m_pointers;
};

void drawEllipseLines(const SealDesign& design, SealMarks& marks, const PixelScale& scale,
                      const Band& band, Colour colour);
void drawPolygonLines(const SealDesign& design, SealMarks& marks, const PixelScale& scale,
                      const Band& band, Colour colour);
void drawEllipsePictures(const SealDesign& design, RenderState& state, SealMarks& marks,
                         const PixelScale& scale, const Band& band, Colour colour,
                         RenderProgress* progress);
void drawPolygonPictures(const SealDesign& design, RenderState& state, SealMarks& marks,
                         const PixelScale& scale, const Band& band, Colour colour,
                         RenderProgress* progress);

} // namespace band
} // namespace kalmor
