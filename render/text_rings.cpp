/*
 * Lays the text rings from the outline inward, one ring per line index, and draws each ring's
 * underline. Each ring adds its top indent to state.currentInset, hands its upper and lower cells
 * to circleit, then adds its bottom indent. Any step that pushes the inset past state.maxInset
 * stops the loop. The caller reads the inset left in state to place the outline line and the
 * centre layers.
 */
#include "render/text_rings.h"

#include "model/design_document.h"
#include "model/render_state.h"
#include "render/band_drawing.h"
#include "render/render_progress.h"
#include "render/ring_glyphs.h"

#include <QCoreApplication>

#include <algorithm>

namespace kalmor {

namespace {

std::vector<GlyphCell> lineCells(const RichText& text, int ring, const SealDesign& design, int starKind)
{
    // Ring is 1-based, so a ring past this text's last line gets no cells, and line ring - 1 is
    // read otherwise.
    if (ring > text.lineCount())
        return {};
    return ringGlyphs(text.line(ring - 1), design.mmPerPoint, starKind);
}

Band underlineBand(const SealDesign& design, int ring, double inset)
{
    // Styles are indexed by the 1-based ring, so slot 0 is not read here.
    const TextLineStyle& style = design.lineStyles[std::size_t(ring)];
    Band band;
    band.source = &design.pictures.underlinePicture(ring);
    band.count = style.underline.count;
    band.settings = style.underline;
    band.pictures = isFlagSet(style.underlineOfPictures);
    band.colour = style.underlineColor;
    band.inset = inset;
    band.width1 = style.underline.width;
    return band;
}

} // namespace

std::vector<RingRecord> putalllines(DesignDocument& document, RenderState& state, GlyphPainter& painter,
                                    SealMarks& marks, RenderProgress* progress)
{
    SealDesign& design = document.design;
    // At least one ring is laid even when both texts are empty, and never more than kRingCount.
    const int lines = std::max({document.upperLines.lineCount(), document.lowerLines.lineCount(), 1});
    const int rings = std::min(lines, kRingCount);

    std::vector<RingRecord> records;
    for (int ring = 1; ring <= rings; ++ring) {
        const TextLineStyle& style = design.lineStyles[std::size_t(ring)];
        state.currentRing = std::uint8_t(ring);
        state.currentInset += style.topIndent;
        // The check comes after the top indent and before drawing, so a ring that would start past
        // the limit leaves no record.
        if (state.currentInset > state.maxInset)
            break;

        std::vector<GlyphCell> upper = lineCells(document.upperLines, ring, design, style.starKind);
        const std::vector<GlyphCell> lower = lineCells(document.lowerLines, ring, design, style.starKind);
        if (upper.empty() && lower.empty())
            upper.push_back(placeholderCell());

        design.pictures.statusPrefix =
            QCoreApplication::translate("kalmor::TextRings", "Наложение строки %1: ").arg(ring);
        // The progress total is the cell count of both lines, placeholder included.
        LayerProgress layerProgress(state, progress, design.pictures.statusPrefix,
                                    std::int64_t(upper.size() + lower.size()));
        RingCanvas canvas {design, state, painter, marks, layerProgress};
        RingRecord record;
        record.ring = ring;
        circleit(canvas, style, upper, lower, record);
        records.push_back(std::move(record));

        state.currentInset += style.bottomIndent;
        // A stop here comes after the ring is recorded but before its underline.
        if (state.currentInset > state.maxInset)
            break;
        // An underline with zero width draws nothing and sets no status text.
        if (style.underline.width > 0.0) {
            design.pictures.statusPrefix =
                QCoreApplication::translate("kalmor::TextRings", "Наложение линии подчёркивания %1: ").arg(ring);
            lineit(design, state, marks, underlineBand(design, ring, state.currentInset), progress);
        }
    }
    return records;
}

} // namespace kalmor
