#include "render/vector_marks.h"

#include "raster/raster_surface.h"
#include "render/glyph_outline.h"

#include <QPolygonF>

#include <algorithm>
#include <map>
#include <utility>

namespace kalmor {

namespace {

// The layers give pixel positions; a pixel's centre lies half a unit in.
QPointF centreOf(QPoint p)
{
    return QPointF(p.x() + 0.5, p.y() + 0.5);
}

// The cells of a band of pictures: each run of columns the layout hands
// over is the one polygon around its cells, so a band becomes as many
// polygons as its pictures have runs of ink, not a shape per cell. A line
// of corners is straight (the layout only rounds its points to pixels), so
// its two ends stand for it.
class VectorCells final : public CellSink {
public:
    VectorCells(VectorMarks& marks, Colour colour) : m_marks(marks), m_colour(colour)
    {
        m_path.setFillRule(Qt::WindingFill);
    }
    ~VectorCells() override { flush(); }

    void fillColumns(const QPoint* const* lines, int columns, int count, bool) override
    {
        if (columns <= 0 || count <= 0)
            return;
        QPolygonF outline;
        outline.reserve(2 * (columns + 1) + 1);
        for (int k = 0; k <= columns; ++k)
            outline << centreOf(lines[k][count]);
        for (int k = columns; k >= 0; --k)
            outline << centreOf(lines[k][0]);
        m_path.addPolygon(outline);
        m_path.closeSubpath();
        if (m_path.elementCount() > kLargestPath)
            flush();
    }

private:
    // Some SVG readers drop or cut paths of tens of thousands of points; the
    // polygons of a band are independent, so they go out in parts.
    static constexpr int kLargestPath = 10000;

    void flush()
    {
        if (!m_path.isEmpty())
            m_marks.add(m_path, m_colour);
        m_path.clear();
        m_path.setFillRule(Qt::WindingFill);
    }

    VectorMarks& m_marks;
    Colour m_colour;
    QPainterPath m_path;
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
    QPolygonF polygon;
    for (QPoint p : corners)
        polygon << centreOf(p);
    // The sides of one band follow each other: they become one shape, so
    // that no reader shows a seam where they meet.
    if (m_openBand && !m_marks.empty() && m_marks.back().colour == colour) {
        m_marks.back().path.addPolygon(polygon);
        m_marks.back().path.closeSubpath();
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    add(path, colour);
    m_openBand = colour != kWhite;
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
    m_openBand = false;
    if (colour == kWhite)
        cut(path);
    else
        m_marks.push_back({path, colour});
}

// What white would cover is taken out of the marks under it. A hole wholly
// inside a mark of one outline (a disc, an annulus, a polygon) is added to it
// as a hole of the even-odd rule, which keeps its curves; otherwise the mark
// loses the hole's area by path subtraction.
void VectorMarks::cut(const QPainterPath& hole)
{
    const QRectF reach = hole.boundingRect();
    for (VectorMark& mark : m_marks) {
        if (!mark.path.boundingRect().intersects(reach))
            continue;
        if (mark.path.fillRule() == Qt::OddEvenFill && mark.path.contains(hole)) {
            mark.path.addPath(hole);
            continue;
        }
        if (!mark.path.intersects(hole))
            continue;
        mark.path = mark.path.subtracted(hole);
    }
    std::erase_if(m_marks, [](const VectorMark& m) { return m.path.isEmpty(); });
}

} // namespace kalmor
