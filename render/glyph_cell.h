#pragma once

#include "raster/colour.h"
#include "model/rich_text.h"

#include <QString>

#include <cstdint>

namespace kalmor {

// Face names are kept to what the parameter file can store.
inline constexpr int kMaxFaceNameLength = 40;

inline QString cutFaceName(const QString& faceName) { return faceName.left(kMaxFaceNameLength); }

// One character ready to draw, as the text layers take it from the rich-text editors.
struct GlyphCell {
    QString fontName;              // at most kMaxFaceNameLength characters
    std::uint8_t charset = 1;      // charset code of the face (1 default, 2 symbol, 204 Cyrillic, ...)
    std::uint8_t character = 0x20; // one byte in the code page of charset
    bool underlined = false;
    bool struckOut = false;
    bool bold = false;
    bool italic = false;
    double heightMm = 0;           // cell height (ascent + descent) in millimetres
    Colour color = 0;              // 0 means the ink colour
};

// Which point of the character cell goes on the drawing position.
enum class GlyphAnchor : int {
    Bottom = 0,   // middle of the bottom edge
    Top = 1,      // middle of the top edge
    Middle = 2,   // centre of the cell
    TopLeft = 3,  // top-left corner, the text origin itself
};

// Stored placements are plain integers; every value other than 0..2 means the text origin.
constexpr GlyphAnchor glyphAnchorFromInt(int value)
{
    return value >= 0 && value <= 2 ? GlyphAnchor(value) : GlyphAnchor::TopLeft;
}

// So small that it rounds to no pixel at any resolution: an empty ring or
// centre line keeps its place and draws nothing.
inline constexpr double kPlaceholderHeightMm = 0.00001;

// The cell of one rich-text character for a layer of mmPerPoint millimetres
// per point: its face, charset and style, and its byte in the code page of
// its charset ('?' when the page lacks it).
GlyphCell glyphCellOf(const RichChar& ch, double mmPerPoint);

// Puts the star of starKind (a row of the star table; out-of-range kinds take
// row 1) in place of a "*", keeping the cell's style, colour, size and charset.
void substituteStar(GlyphCell& cell, int starKind);

// An invisible space of almost no height, laid where a line is empty.
GlyphCell placeholderCell();

} // namespace kalmor
