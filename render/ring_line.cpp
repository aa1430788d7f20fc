/*
 * Lays one line of ring characters on a sampled path. It measures each cell's advance with the
 * glyph painter and fixes the span of samples the run covers. Then, for each cell, it picks a
 * sample, converts its millimetres to image pixels, draws the character through the painter and
 * appends a RingGlyph to the record.
 */
#include "render/ring_layout.h"

#include "model/rounding.h"
#include "model/seal_design.h"
#include "model/render_state.h"
#include "model/units.h"
#include "render/glyph_painter.h"
#include "render/render_progress.h"

#include <algorithm>

namespace kalmor {

void putline(RingCanvas& ring, const TextLineStyle& style, const RingPath& path,
             const LineCells& line, bool edgeAligned, std::int64_t a, std::int64_t b,
             RingRecord& record)
{
    const int n = line.count;
    const std::int64_t last = path.lastIndex();
    if (n <= 0 || last < 0 || !(path.length > 0.0))
        return;
    const SealDesign& design = ring.design;
    const RenderState& state = ring.state;
    const int widthPct = style.charWidthPct;

    std::vector<double> advances(std::size_t(n), 0.0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        advances[std::size_t(i)] = ring.painter.getcharl(line.cells[i], widthPct);
        sum += advances[std::size_t(i)];
    }
    const double spacing = design.autoDistribute ? 0.0 : design.charSpacing;
    double total = sum + (n - 1) * spacing;

    if (!design.autoDistribute) {
        // The run keeps its natural length, spacing included, around the
        // middle of a..b; the spacing is then spread over it in proportion
        // to the advances rather than inserted as fixed gaps.
        const std::int64_t d = b - a;
        const int direction = d > 0 ? 1 : -1;
        const double mid = double(a) + double(d) / 2.0;
        // Converts the run's natural length from millimetres to a count of samples: with last
        // 1000, path length 10 mm and total 4 mm, half is 200, so a..b becomes mid-200..mid+200,
        // kept in the direction a ran toward b.
        const double half = double(last) * total / path.length / 2.0;
        a = roundHalfEven(mid - half * direction);
        b = roundHalfEven(mid + half * direction);
    }
    // Back to the sum of the advances alone, so the loop scales the advances, not the gaps, onto
    // a..b.
    total -= (n - 1) * spacing;
    if (!(total > 0.0))
        return;
    const double span = double(b - a);
    // Whole samples, truncated toward zero: offsetPct 10 on a path whose last index is 1000 shifts
    // every character by 100 samples.
    const std::int64_t shift = std::int64_t(style.offsetPct) * last / 100;

    GlyphPlacement placement;
    placement.anchor = glyphAnchorFromInt(style.placement);
    placement.widthPct = widthPct;
    placement.heightPct = style.charHeightPct;
    placement.turned = line.lowerLine;
    placement.white = isFlagSet(style.inverted);
    placement.imageSizePx = state.imageSizePx;

    // Starting half an advance back puts the first character's middle on a: its position is
    // advance/2 + acc, which comes to 0 for it.
    double acc = edgeAligned ? 0.0 : -advances[0] / 2.0;
    for (int i = 0; i < n; ++i) {
        ring.progress.step();
        const double advance = advances[std::size_t(i)];
        std::int64_t k = a + roundHalfEven((advance / 2.0 + acc) * span / total) + shift;
        // Positions past either end wrap round the path; the last sample
        // itself stays where it is.
        if (k != last)
            k = last == 0 ? 0 : ((k % last) + last) % last;
        const RingSample& at = path.samples[std::size_t(k)];
        placement.angle = at.angle;
        placement.x = mmtopFrom(state.imageCentreX, state.imageSizePx, at.x, design.formSizeMm);
        placement.y = mmtopFrom(state.imageCentreY, state.imageSizePx, at.y, design.formSizeMm);
        const GlyphCell& cell = line.cells[i];
        ring.painter.putchar(ring.marks, cell, placement,
                             {line.lowerLine ? TextLineKind::Lower : TextLineKind::Upper,
                              ring.state.currentRing, line.firstIndex + i});
        record.glyphs.push_back(
            {line.lowerLine, line.firstIndex + i, line.side, int(k), at, placement.x, placement.y});
        acc += advance;
    }
}

} // namespace kalmor
