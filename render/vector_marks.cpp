#include "render/vector_marks.h"

#include "raster/raster_surface.h"
#include "render/glyph_outline.h"
#include "render/vector_edge_union.h"
#include "render/vector_mark_joining.h"
#include "render/vector_pixel_cover.h"

#include <QPolygon>

#include <algorithm>
#include <map>
#include <utility>

namespace kalmor {

namespace {

// The cells of a band of pictures, joined into the outline of their union
// as the raster fills them: each run of columns the layout hands over
// gives the edges around its cells, and neighbouring runs share their
// lines of corners exactly, so the edges between them cancel. The band
// goes out as one shape grown over its boundary pixels, not as polygons
// that meet only along the lines between them.
class VectorCells final : public CellSink {
public:
    VectorCells(VectorMarks& marks, Colour colour) : m_marks(marks), m_colour(colour) {}
    ~VectorCells() override
    {
        QPainterPath band = pixelCover(m_union.loops());
        if (!band.isEmpty())
            m_marks.add(band, m_colour);
    }

    // The corners of a run go round it: along the first line of every
    // column, up the last line, back along the far ends and down the first
    // line. The lines between its columns bound nothing.
    void fillColumns(const QPoint* const* lines, int columns, int count, bool) override
    {
        if (columns <= 0 || count <= 0)
            return;
        for (int k = 0; k < columns; ++k)
            m_union.addEdge(lines[k][0], lines[k + 1][0]);
        for (int i = 0; i < count; ++i)
            m_union.addEdge(lines[columns][i], lines[columns][i + 1]);
        for (int k = columns; k > 0; --k)
            m_union.addEdge(lines[k][count], lines[k - 1][count]);
        for (int i = count; i > 0; --i)
            m_union.addEdge(lines[0][i], lines[0][i - 1]);
    }

private:
    VectorMarks& m_marks;
    Colour m_colour;
    EdgeUnion m_union;
};

// The rectangles of one colour that a mask's rows make, each run of equal
// pixels grown down for as long as the rows below repeat it.
struct OpenRun {
    int top;
    Colour colour;
};

} // namespace

VectorMarks::VectorMarks(QSize size) : m_size(size) {}

void VectorMarks::ellipses(const StackedEllipse* stack, int count)
{
    for (int i = 0; i < count; ++i) {
        const StackedEllipse& e = stack[i];
        QPainterPath disc;
        disc.addEllipse(QRectF(e.left, e.top, e.right - e.left, e.bottom - e.top));
        add(disc, e.colour);
    }
}

void VectorMarks::quadrilateral(const std::array<QPoint, 4>& corners, Colour colour)
{
    add(pixelCover({QPolygon(QList<QPoint>(corners.begin(), corners.end()))}), colour);
}

std::unique_ptr<CellSink> VectorMarks::cells(Colour colour)
{
    return std::make_unique<VectorCells>(*this, colour);
}

void VectorMarks::glyph(const MeasuredGlyph& glyph, const GlyphFrame& frame, Colour colour,
                        const GlyphSource&)
{
    const QPainterPath outline = glyphOutline(glyph, frame);
    if (!outline.isEmpty())
        add(outline, colour);
}

void VectorMarks::maskPicture(const QRect& placed, const Bitmap& mask, Colour tint)
{
    const int mw = mask.width(), mh = mask.height();
    if (mw <= 0 || mh <= 0 || placed.width() <= 0 || placed.height() <= 0)
        return;
    // Mask pixel (x, y) covers the target from left + x * width / mw; only
    // what lies on the target is kept.
    const double sx = double(placed.width()) / mw, sy = double(placed.height()) / mh;
    const auto xAt = [&](int x) { return std::clamp(placed.left() + x * sx, 0.0, double(m_size.width())); };
    const auto yAt = [&](int y) { return std::clamp(placed.top() + y * sy, 0.0, double(m_size.height())); };

    std::map<Colour, QPainterPath> byColour;
    std::map<std::pair<int, int>, OpenRun> open;  // (first, end) of a run -> where it began
    const auto close = [&](std::pair<int, int> span, const OpenRun& run, int end) {
        const QRectF r(QPointF(xAt(span.first), yAt(run.top)), QPointF(xAt(span.second), yAt(end)));
        if (r.width() > 0 && r.height() > 0)
            byColour[run.colour].addRect(r);
    };
    for (int y = 0; y <= mh; ++y) {
        std::map<std::pair<int, int>, OpenRun> next;
        for (int x = 0; y < mh && x < mw;) {
            const Colour c = mask.pixel(x, y);
            int end = x + 1;
            while (end < mw && mask.pixel(end, y) == c)
                ++end;
            if (c != kWhite) {
                const Colour colour = c == 0 ? tint : c;
                const auto kept = open.find({x, end});
                if (kept != open.end() && kept->second.colour == colour) {
                    next.emplace(kept->first, kept->second);
                    open.erase(kept);
                } else {
                    next.emplace(std::pair(x, end), OpenRun{y, colour});
                }
            }
            x = end;
        }
        for (const auto& [span, run] : open)
            close(span, run, y);
        open = std::move(next);
    }
    for (auto& [colour, path] : byColour)
        add(path.simplified(), colour);
}

void VectorMarks::add(const QPainterPath& path, Colour colour)
{
    if (colour == kWhite) {
        cut(path);
        return;
    }
    m_marks.push_back({path, colour});
    m_footprints.emplace_back(path, m_size);
}

std::vector<VectorMark> VectorMarks::joined() const
{
    return joinTouchingMarks(m_marks, m_footprints);
}

// What white would cover is taken out of the marks under it. A hole wholly
// inside a mark of one outline (a disc, an annulus, a polygon) is added to it
// as a hole of the even-odd rule, which keeps its curves; otherwise the mark
// loses the hole's area by path subtraction. Marks whose footprints the
// hole's does not meet are clear of it.
void VectorMarks::cut(const QPainterPath& hole)
{
    const Footprint reach(hole, m_size);
    size_t kept = 0;
    for (size_t i = 0; i < m_marks.size(); ++i) {
        VectorMark& mark = m_marks[i];
        const bool near = m_footprints[i].meets(reach);
        if (near && mark.path.fillRule() == Qt::OddEvenFill && mark.path.contains(hole))
            mark.path.addPath(hole);
        else if (near && mark.path.intersects(hole))
            mark.path = mark.path.subtracted(hole);
        if (mark.path.isEmpty())
            continue;
        if (kept != i) {
            m_marks[kept] = std::move(mark);
            m_footprints[kept] = std::move(m_footprints[i]);
        }
        ++kept;
    }
    m_marks.resize(kept);
    m_footprints.resize(kept);
}

} // namespace kalmor
