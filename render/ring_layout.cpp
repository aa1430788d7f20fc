/*
 * Lays out one ring of text along the seal's outline. circleit may first draw the inverted
 * background band. It then moves state.currentInset by the cell height according to placement and
 * sums the advances of both lines. Next it hands them to one of three layouts (whole outline,
 * ellipse or side by side), which pick sample ranges on a cached ring path and call putline per
 * line or word group. RingRecord receives the insets, the height, the last sample index and
 * whether the ring was laid.
 */
#include "render/ring_layout.h"

#include "model/outline_geometry.h"
#include "model/render_state.h"
#include "model/rounding.h"
#include "model/seal_design.h"
#include "render/band_drawing.h"
#include "render/glyph_painter.h"
#include "render/ring_path_cache.h"
#include "render/side_split.h"

#include <cmath>

namespace kalmor {

namespace {

// x / y, or 0 where y leaves nothing to divide by (a line or path of no length).
double ratio(double x, double y)
{
    return y > 0.0 ? x / y : 0.0;
}

double advanceSum(GlyphPainter& painter, const std::vector<GlyphCell>& cells, int widthPct)
{
    double sum = 0.0;
    for (const GlyphCell& cell : cells)
        sum += painter.getcharl(cell, widthPct);
    return sum;
}

LineCells wholeLine(const std::vector<GlyphCell>& cells, bool lower)
{
    // The third and fifth fields are the run's first cell index and side number, as layOnSides
    // fills them; a whole line starts at cell 0 on side 0.
    return {cells.data(), int(cells.size()), 0, lower, 0};
}

// The outline moved inward by the current inset, corners mitred.
SegmentTable insetOutline(const SealDesign& design, double inset)
{
    SegmentTable table {};
    getline(design.segments, table, design.segmentCount, inset, false);
    return table;
}

// The upper line runs from the start of side 1 along the outline, the lower
// line back from the end of the last side; they meet where the outline's
// samples divide in proportion to their advances.
void layWholeOutline(RingCanvas& ring, const TextLineStyle& style, const std::vector<GlyphCell>& upper,
                     const std::vector<GlyphCell>& lower, double u, double lo, RingRecord& record)
{
    const SegmentTable outline = insetOutline(ring.design, ring.state.currentInset);
    // The shared_ptr held here keeps the cached path alive while path refers to it.
    const std::shared_ptr<const RingPath> sampled = cachedOutlinePath(outline, ring.design.segmentCount);
    const RingPath& path = *sampled;
    const std::int64_t n = path.lastIndex();
    record.lastSample = int(n);
    // meet splits the samples by advance share: n = 1000, u = 30 mm and lo = 10 mm give meet =
    // 750; when both sums are 0, ratio gives 0 and meet is 0.
    const std::int64_t meet = roundHalfEven(double(n) * ratio(u, u + lo));
    // The lower line runs from the last sample back to meet and the upper from 0 to meet; a line
    // whose partner is empty takes the whole path instead.
    putline(ring, style, path, wholeLine(lower, true), true, n, upper.empty() ? 0 : meet, record);
    putline(ring, style, path, wholeLine(upper, false), true, 0, lower.empty() ? n : meet, record);
}

// The lower line is centred on the bottom point, the upper on the opposite
// sample; with automatic distribution they share the whole ring.
void layEllipse(RingCanvas& ring, const TextLineStyle& style, const std::vector<GlyphCell>& upper,
                const std::vector<GlyphCell>& lower, double u, double lo, RingRecord& record)
{
    const std::shared_ptr<const RingPath> sampled =
        cachedEllipsePath(ring.design.radiusXMm, ring.design.radiusYMm, ring.state.currentInset);
    const RingPath& path = *sampled;
    const double n = path.lastIndex();
    record.lastSample = path.lastIndex();
    const double len = path.length;
    const double t = u + lo;
    const bool edgeAligned = !upper.empty() && !lower.empty();
    const bool autoDistribute = ring.design.autoDistribute;

    // Automatic distribution spreads the lower line over its share of the whole ring, and
    // otherwise over the samples its own length covers. With n = 1000, len = 100 mm, lo = 20 mm
    // and u = 30 mm, the bounds are ±200 in the first case and ±100 in the second.
    const std::int64_t lowerA = autoDistribute ? roundHalfEven(ratio(n * lo, t) / 2) : roundHalfEven(ratio(n, len) * lo / 2);
    const std::int64_t lowerB = autoDistribute ? roundHalfEven(-ratio(n * lo, t) / 2) : roundHalfEven(-ratio(n, len) * lo / 2);
    putline(ring, style, path, wholeLine(lower, true), edgeAligned, lowerA, lowerB, record);

    std::int64_t upperA, upperB;
    // Automatically, the upper line fills the rest of the ring between the lower line's ends;
    // otherwise it is centred on sample n/2, and with n = 1000, len = 100 mm and u = 30 mm it runs
    // from 350 to 650.
    if (autoDistribute) {
        upperA = roundHalfEven(ratio(n * lo, t) / 2);
        upperB = std::int64_t(n) - roundHalfEven(ratio(n * lo, t) / 2);
    } else {
        upperA = roundHalfEven(n / 2 - ratio(n * u, len) / 2);
        upperB = roundHalfEven(ratio(n * u, len) / 2 + n / 2);
    }
    putline(ring, style, path, wholeLine(upper, false), edgeAligned, upperA, upperB, record);
}

// Lays a line word group by word group on the given sides (1-based, in
// laying order), each group stretched over its side from end to end.
void layOnSides(RingCanvas& ring, const TextLineStyle& style, const SegmentTable& outline,
                const std::vector<GlyphCell>& cells, bool lower, const std::vector<int>& sides,
                RingRecord& record)
{
    std::vector<bool> isSpace(cells.size());
    std::vector<double> advances(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        isSpace[i] = cells[i].character == 0x20;
        advances[i] = ring.painter.getcharl(cells[i], style.charWidthPct);
    }
    const std::vector<SplitWord> words = splitWords(isSpace, advances);
    std::vector<double> wordLengths;
    for (const SplitWord& w : words)
        wordLengths.push_back(w.length);
    std::vector<double> sideLengths;
    for (int s : sides) {
        const OutlineSegment& seg = outline[std::size_t(s)];
        sideLengths.push_back(std::hypot(seg.x2 - seg.x1, seg.y2 - seg.y1));
    }

    // Each cut is one past the last word of its group, and group g goes on sides[g]; the next
    // group starts at that cut.
    const std::vector<int> cuts = groupWords(wordLengths, sideLengths);
    int firstWord = 0;
    for (std::size_t g = 0; g < cuts.size(); ++g) {
        const int first = words[std::size_t(firstWord)].first;
        const int last = words[std::size_t(cuts[g] - 1)].last;
        firstWord = cuts[g];
        // A group whose last cell comes before its first holds no cells and is skipped; firstWord
        // has already moved past it.
        if (last < first)
            continue;
        const std::shared_ptr<const RingPath> path = cachedSidePath(outline[std::size_t(sides[g])], lower);
        const LineCells run {cells.data() + first, last - first + 1, first, lower, sides[g]};
        putline(ring, style, *path, run, true, 0, path->lastIndex(), record);
    }
}

void laySplitBySides(RingCanvas& ring, const TextLineStyle& style, const std::vector<GlyphCell>& upper,
                     const std::vector<GlyphCell>& lower, double u, double lo, RingRecord& record)
{
    const SegmentTable outline = insetOutline(ring.design, ring.state.currentInset);
    const int n = clampedSegmentCount(ring.design.segmentCount);
    std::vector<double> lengths;
    for (int i = 1; i <= n; ++i) {
        const OutlineSegment& seg = outline[std::size_t(i)];
        lengths.push_back(std::hypot(seg.x2 - seg.x1, seg.y2 - seg.y1));
    }
    // A single side with both lines leaves the upper line no side at all.
    const int k = upperSideCount(lengths, u, lo, !upper.empty(), !lower.empty());
    // The upper line takes sides 1 to k in order; the lower line takes the last side down to k +
    // 1, laid back from the end of the outline.
    if (!upper.empty()) {
        std::vector<int> sides;
        for (int s = 1; s <= k; ++s)
            sides.push_back(s);
        layOnSides(ring, style, outline, upper, false, sides, record);
    }
    if (!lower.empty()) {
        std::vector<int> sides;
        for (int s = n; s >= k + 1; --s)
            sides.push_back(s);
        layOnSides(ring, style, outline, lower, true, sides, record);
    }
}

// The height of a ring's cells at heightPct: the largest, or the smallest.
double cellHeight(const std::vector<GlyphCell>& upper, const std::vector<GlyphCell>& lower,
                  bool smallest, int heightPct)
{
    // -1 marks that no cell has been seen yet, so two empty lines give height 0. For heights 4 and
    // 6 mm at heightPct 150, the largest is 9 mm and the smallest is 6 mm.
    double m = -1.0;
    for (const std::vector<GlyphCell>* line : {&upper, &lower})
        for (const GlyphCell& cell : *line)
            if (m == -1.0 || (smallest ? m > cell.heightMm : m < cell.heightMm))
                m = cell.heightMm;
    return m == -1.0 ? 0.0 : m * heightPct / 100.0;
}

// With minimal indent the band takes the first cell's height rather than
// the smallest one: the background of an inverted ring has always done so.
double bandHeight(const std::vector<GlyphCell>& upper, const std::vector<GlyphCell>& lower,
                  bool minimalIndent, int heightPct)
{
    if (!minimalIndent)
        return cellHeight(upper, lower, false, heightPct);
    const std::vector<GlyphCell>& first = upper.empty() ? lower : upper;
    return first.empty() ? 0.0 : first.front().heightMm * heightPct / 100.0;
}

} // namespace

void circleit(RingCanvas& ring, const TextLineStyle& style, const std::vector<GlyphCell>& upper,
              const std::vector<GlyphCell>& lower, RingRecord& record)
{
    const SealDesign& design = ring.design;
    RenderState& state = ring.state;
    // This is recorded before any early return, so the record holds the starting inset even when
    // nothing is laid.
    record.startInset = state.currentInset;
    const ShapeKind kind = design.shapeKind;
    const bool round = kind == ShapeKind::Ellipse || kind == ShapeKind::Circle;
    const bool polygonal = kind == ShapeKind::Polyline || kind == ShapeKind::RegularPolygon
        || kind == ShapeKind::Rectangle;
    // A polygonal shape without segments has nothing to lay on, while round shapes do not use
    // segments.
    if (design.segmentCount <= 0 && !round)
        return;
    if (upper.empty() && lower.empty())
        return;

    const bool minimal = design.minimalIndent;
    if (isFlagSet(style.inverted)) {
        Band background;
        background.source = &design.framePicture;
        background.count = 0;
        background.noAdvance = true;
        background.settings = design.framePictureBand;
        background.pictures = false;
        // front() has an element here because the case of two empty lines returned above.
        background.colour = upper.empty() ? lower.front().color : upper.front().color;
        // The band starts topIndent outside the current inset and spans the cell height plus both
        // indents: inset 2, topIndent 0.5, height 3 and bottomIndent 0.5 give a band from 1.5 that
        // is 4 wide.
        background.inset = state.currentInset - style.topIndent;
        background.width1 = bandHeight(upper, lower, minimal, style.charHeightPct) + style.topIndent
            + style.bottomIndent;
        lineit(design, state, ring.marks, background);
    }

    // With minimal indent the ring uses its smallest cell, and otherwise its largest.
    const double h = cellHeight(upper, lower, minimal, style.charHeightPct);
    record.height = h;
    // Below moves the inset by the full h before the path is placed, Above moves it after, and
    // Middle moves it by half on each side, so a laid ring advances the inset by h for all three.
    if (style.placement == kPlacementBelow)
        state.currentInset += h;
    else if (style.placement == kPlacementMiddle)
        state.currentInset += h / 2;
    record.pathInset = state.currentInset;
    // Past maxInset the ring is not laid, laid is not set, and the inset stays at pathInset.
    if (state.currentInset > state.maxInset)
        return;
    record.laid = true;

    const double u = advanceSum(ring.painter, upper, style.charWidthPct);
    const double lo = advanceSum(ring.painter, lower, style.charWidthPct);
    // Rectangles, regular polygons and polylines follow their segments, either whole or side by
    // side, while circles and ellipses follow an ellipse path; any other kind lays nothing but
    // still moves the inset.
    if (polygonal && design.splitBySides)
        laySplitBySides(ring, style, upper, lower, u, lo, record);
    else if (polygonal)
        layWholeOutline(ring, style, upper, lower, u, lo, record);
    else if (round)
        layEllipse(ring, style, upper, lower, u, lo, record);

    if (style.placement == kPlacementAbove)
        state.currentInset += h;
    else if (style.placement == kPlacementMiddle)
        state.currentInset += h / 2;
    record.endInset = state.currentInset;
}

} // namespace kalmor
