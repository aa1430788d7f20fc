#include "render/vector_mark_joining.h"

#include <QPolygonF>

namespace kalmor {

namespace {

double doubledArea(const QPolygonF& polygon)
{
    double sum = 0;
    for (qsizetype i = 0, n = polygon.size(); i < n; ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % n];
        sum += a.x() * b.y() - a.y() * b.x();
    }
    return sum;
}

// The subpaths of a path, each a path of its own, curves kept.
std::vector<QPainterPath> subpathsOf(const QPainterPath& path)
{
    std::vector<QPainterPath> parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || parts.empty()) {
            parts.emplace_back();
            parts.back().moveTo(e);
        } else if (e.isLineTo()) {
            parts.back().lineTo(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            parts.back().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    return parts;
}

// The same shape filled by the winding rule, outlines turning the positive
// way and holes the other, so that joined paths add up instead of
// cancelling. A path filled by the even-odd rule has subpaths that nest
// without crossing (glyph outlines, discs with holes, what a cut leaves);
// one nested in an odd number of others is a hole.
QPainterPath windingForm(const QPainterPath& path)
{
    QPainterPath joined;
    joined.setFillRule(Qt::WindingFill);
    if (path.fillRule() == Qt::WindingFill) {
        double area = 0;
        for (const QPolygonF& p : path.toSubpathPolygons())
            area += doubledArea(p);
        joined.addPath(area < 0 ? path.toReversed() : path);
        return joined;
    }
    const std::vector<QPainterPath> parts = subpathsOf(path);
    std::vector<QPolygonF> polygons;
    std::vector<QRectF> boxes;
    for (const QPainterPath& part : parts) {
        polygons.push_back(part.toFillPolygon());
        boxes.push_back(polygons.back().boundingRect());
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const double area = doubledArea(polygons[i]);
        if (area == 0)
            continue;
        int depth = 0;
        for (size_t j = 0; j < parts.size(); ++j)
            depth += j != i && boxes[j].contains(boxes[i])
                  && polygons[j].containsPoint(polygons[i].first(), Qt::OddEvenFill);
        const bool hole = depth % 2 == 1;
        joined.addPath((area < 0) != hole ? parts[i].toReversed() : parts[i]);
    }
    return joined;
}

struct Group {
    VectorMark mark;
    Footprint footprint;
    bool joined = false;
};

void join(Group& into, Group& other)
{
    if (!into.joined)
        into.mark.path = windingForm(into.mark.path);
    into.mark.path.addPath(other.joined ? other.mark.path : windingForm(other.mark.path));
    into.footprint.add(other.footprint);
    into.joined = true;
}

// The latest group before `end` that `group` may go down to and join: of
// its colour, meeting it, with no group of another colour in between that
// meets it; -1 when there is none.
int partnerOf(const std::vector<Group>& groups, int end, const Group& group)
{
    for (int j = end - 1; j >= 0; --j) {
        const Group& other = groups[size_t(j)];
        if (!other.footprint.meets(group.footprint))
            continue;
        if (other.mark.colour != group.mark.colour)
            return -1;
        return j;
    }
    return -1;
}

} // namespace

std::vector<VectorMark> joinTouchingMarks(const std::vector<VectorMark>& marks,
                                          const std::vector<Footprint>& footprints)
{
    std::vector<Group> groups;
    for (size_t i = 0; i < marks.size(); ++i) {
        Group group {marks[i], footprints[i]};
        int at = partnerOf(groups, int(groups.size()), group);
        if (at < 0) {
            groups.push_back(std::move(group));
            continue;
        }
        join(groups[size_t(at)], group);
        // The grown group may now reach an earlier one of its colour.
        for (int earlier; (earlier = partnerOf(groups, at, groups[size_t(at)])) >= 0; at = earlier) {
            join(groups[size_t(earlier)], groups[size_t(at)]);
            groups.erase(groups.begin() + at);
        }
    }
    std::vector<VectorMark> joined;
    joined.reserve(groups.size());
    for (Group& group : groups)
        joined.push_back(std::move(group.mark));
    return joined;
}

} // namespace kalmor
