/*
 * Turns the centre text into glyph cells, measures them and places them as one block around the
 * image centre, then paints each placed cell. centreLines builds every line through centreLine and
 * cellOf, and centreBlockHeight sums their scaled heights. layoutCentreText takes each cell's
 * advance from the painter, so the same painter must both lay out and draw. putcenlines paints the
 * laid-out cells and then records the line count in the render state.
 */
#include "render/centre_text.h"

#include "model/design_document.h"
#include "model/render_state.h"
#include "model/units.h"
#include "render/glyph_painter.h"

#include <algorithm>

namespace kalmor {

namespace {

GlyphCell cellOf(const SealDesign& design, const RichChar& ch, int k)
{
    GlyphCell cell = glyphCellOf(ch, design.centreMmPerPoint);
    // Centre line k takes ring k's star and keeps the "*"'s charset; past the
    // last ring there is no star kind, so the asterisk stays.
    if (ch.code == U'*' && k >= 1 && k <= kRingCount)
        substituteStar(cell, design.lineStyles[std::size_t(k)].starKind);
    return cell;
}

} // namespace

CentreLine centreLine(const SealDesign& design, const RichLine& line, int k)
{
    CentreLine out;
    // Any real cell height beats -1, so after the loop this holds the tallest cell; an empty line
    // replaces it with the placeholder's height below.
    out.heightMm = -1.0;
    // Characters past kMaxCentreLineLength are dropped here, before any cell is made.
    const std::size_t n = std::min(line.size(), std::size_t(kMaxCentreLineLength));
    out.cells.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.cells.push_back(cellOf(design, line[i], k));
        out.heightMm = std::max(out.heightMm, out.cells.back().heightMm);
    }
    if (out.cells.empty()) {
        out.cells.push_back(placeholderCell());
        out.heightMm = kPlaceholderHeightMm;
    }
    return out;
}

std::vector<CentreLine> centreLines(const SealDesign& design, const RichText& text)
{
    std::vector<CentreLine> lines;
    if (text.isEmpty()) {
        // An empty text still yields one line numbered 1, so every later step sees at least one
        // line and one cell.
        lines.push_back(centreLine(design, RichLine{}, 1));
        return lines;
    }
    lines.reserve(std::size_t(text.lineCount()));
    for (int k = 0; k < text.lineCount(); ++k)
        lines.push_back(centreLine(design, text.line(k), k + 1));
    return lines;
}

double centreBlockHeight(const SealDesign& design, const std::vector<CentreLine>& lines)
{
    double sum = 0.0;
    for (const CentreLine& line : lines)
        sum += line.heightMm + design.centreLineSpacing;
    // The loop adds a spacing after every line; removing one leaves spacing only between lines:
    // heights 4 and 5 with spacing 1 give 4+1+5+1-1 = 10, then times centreCharHeightPct/100.
    sum -= design.centreLineSpacing;
    return sum * design.centreCharHeightPct / 100.0;
}

std::vector<PlacedGlyph> layoutCentreText(const DesignDocument& document, const RenderState& state,
                                          GlyphPainter& painter)
{
    const SealDesign& design = document.design;
    const std::vector<CentreLine> lines = centreLines(design, document.centreText);
    const double blockHeight = centreBlockHeight(design, lines);
    const auto toPx = [&](int centre, double mm) {
        return mmtopFrom(centre, state.imageSizePx, mm, design.formSizeMm);
    };

    std::vector<PlacedGlyph> placed;
    std::vector<double> advances;
    double y = 0.0;  // mm from the top of the block to the lower edge of the line
    int lineNumber = 0;
    for (const CentreLine& line : lines) {
        ++lineNumber;
        advances.clear();
        double width = 0.0;
        for (const GlyphCell& cell : line.cells) {
            advances.push_back(painter.getcharl(cell, design.centreCharWidthPct));
            width += advances.back();
        }
        // Every line has at least one cell (the placeholder when empty), so size() - 1 cannot
        // wrap; advances 3 and 3 with spacing 1 give a width of 7.
        width += double(line.cells.size() - 1) * design.centreCharSpacing;

        // y moves to this line's lower edge before its cells are placed; subtracting half the
        // block height centres the block on imageCentreY.
        y += design.centreCharHeightPct * line.heightMm / 100.0;
        const int bottom = toPx(state.imageCentreY, y - blockHeight / 2);
        double x = 0.0;
        for (std::size_t i = 0; i < line.cells.size(); ++i) {
            // Half an advance reaches the cell's middle. With width 7 the middles are 1.5 - 3.5 =
            // -2 and 5.5 - 3.5 = 2 mm from the centre.
            x += advances[i] / 2;
            placed.push_back({line.cells[i], toPx(state.imageCentreX, x - width / 2), bottom, lineNumber,
                              int(i)});
            x += advances[i] / 2 + design.centreCharSpacing;
        }
        // The spacing is added unscaled, while centreBlockHeight scales it.
        y += design.centreLineSpacing;
    }
    return placed;
}

void putcenlines(const DesignDocument& document, RenderState& state, GlyphPainter& painter,
                 SealMarks& marks)
{
    const SealDesign& design = document.design;
    const std::vector<PlacedGlyph> glyphs = layoutCentreText(document, state, painter);
    GlyphPlacement placement;
    placement.anchor = GlyphAnchor::Bottom;
    placement.widthPct = design.centreCharWidthPct;
    placement.heightPct = design.centreCharHeightPct;
    placement.imageSizePx = state.imageSizePx;
    for (const PlacedGlyph& glyph : glyphs) {
        placement.x = glyph.x;
        placement.y = glyph.y;
        painter.putchar(marks, glyph.cell, placement, {TextLineKind::Centre, glyph.line, glyph.index});
    }
    // Clamped to 1..255 so an empty text still counts as one line and the count fits the byte.
    state.currentRing = std::uint8_t(std::min(std::max(document.centreText.lineCount(), 1), 255));
}

} // namespace kalmor
