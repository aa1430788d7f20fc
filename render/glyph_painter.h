#pragma once

#include "raster/colour.h"
#include "render/font_matching.h"
#include "render/glyph_cell.h"
#include "raster/raster_surface.h"
#include "render/seal_marks.h"

#include <QString>

#include <cstdint>

namespace kalmor {

// How one glyph is put on the target; the face, size and colour come from its cell.
struct GlyphPlacement {
    GlyphAnchor anchor = GlyphAnchor::Bottom;
    double angle = 0;      // radians, counter-clockwise on the screen
    int widthPct = 100;
    int heightPct = 100;
    int x = 0;             // target pixels
    int y = 0;
    bool turned = false;   // upside down within the same cell, for the lower lines of rings
    bool white = false;    // draw in white whatever the cell's colour
    int imageSizePx = 0;   // the target's smaller side, which spans formSizeMm
};

// The pixel frame of one placed glyph. (x0, y0) is the top-left corner of the
// cell after anchoring and slant correction; the cell is w pixels along the
// baseline and h across it (h0 before the height percentage); the glyph turns
// about (x0, y0) by escapement tenths of a degree (drawn one tenth further).
struct GlyphFrame {
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t w = 0;
    std::int64_t h = 0;
    std::int64_t h0 = 0;
    std::int64_t escapement = 0;
};

// A matched glyph with what layout and drawing need to know of its font.
struct MeasuredGlyph {
    MatchedGlyph glyph;
    int advance = 0;            // whole pixels at the measured size
    int cell = 0;               // ascent + descent, whole pixels
    double sizePerCell = 0;     // font pixel size per pixel of cell height
};

// Layout measures on a 1000-point font at the screen's 96 dots per inch, so the
// advance-to-cell ratio carries no rounding of small sizes.
inline constexpr int kLayoutMeasuringPixelSize = 1333;

// Measures a matched glyph at a font pixel size.
MeasuredGlyph measureGlyph(const MatchedGlyph& glyph, int pixelSize);

// How far the font engine moves a slightly turned glyph of the face off a
// level one, as a share of the cell height; every glyph of the face is
// shifted back by it.
double probeSlantRatio(const QString& face, std::uint8_t charset);

// Places a glyph whose measured advance and font cell height (same units, any
// size) are measuredAdvance and measuredCell. A cell height of 0 (a broken face)
// or a non-positive form size gives an empty frame.
GlyphFrame glyphFrame(const GlyphPlacement& placement, double formSizeMm, double heightMm,
                      int measuredAdvance, int measuredCell, double slantRatio);

// Measures and draws glyph cells. Holds what the text layers share between
// glyphs: the form size and ink colour of the render, and the slant ratio
// with the face it was probed for (a one-entry key by face name only,
// emptied at the start of each render by resetMetricsKey). Measurements come
// from GlyphMetricsCache, keyed on everything they depend on.
class GlyphPainter {
public:
    GlyphPainter(double formSizeMm, Colour inkColour);

    void setFormSizeMm(double formSizeMm) { m_formSizeMm = formSizeMm; }
    void setInkColour(Colour ink) { m_inkColour = ink; }

    // Advance of the cell in millimetres at widthPct; 0 for a face with no cell height.
    double getcharl(const GlyphCell& cell, int widthPct);

    // Lays the cell's character out at placement and hands it to marks in its
    // colour (white for an inverted ring). A glyph of 0 pixels draws nothing.
    void putchar(SealMarks& marks, const GlyphCell& cell, const GlyphPlacement& placement,
                 const GlyphSource& source = {});

    void resetMetricsKey();
    const QString& fontMetricsKey() const { return m_fontMetricsKey; }
    double glyphSlantRatio() const { return m_glyphSlantRatio; }
    // How many times the slant probe has run, so its caching can be observed.
    int slantProbeRuns() const { return m_slantProbeRuns; }

private:
    const MeasuredGlyph& measured(const QString& face, std::uint8_t charset,
                                  std::uint8_t character, GlyphStyle style);
    void runSlantProbe(const QString& face, std::uint8_t charset);

    double m_formSizeMm;
    Colour m_inkColour;
    QString m_fontMetricsKey;
    double m_glyphSlantRatio = 0;
    int m_slantProbeRuns = 0;
};

// The rotated-text operation: draws the glyph into target with the top-left of its
// cell at (x0, y0), turned (escapement + 1) tenths of a degree counter-clockwise
// about that point, stretched to a cell h pixels high and an advance of w pixels.
// Covered pixels take colour exactly (white included); the others stay untouched.
void drawRotatedGlyph(Bitmap& target, const MeasuredGlyph& glyph, std::int64_t x0,
                      std::int64_t y0, std::int64_t escapement, std::int64_t h, std::int64_t w,
                      Colour colour);

} // namespace kalmor
