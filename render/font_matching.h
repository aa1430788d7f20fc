#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

namespace kalmor {

// The four style flags a glyph cell carries.
struct GlyphStyle {
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
};

// Symbol faces place pictures on the bytes of ordinary letters. They are not
// installed here, and font matching would quietly substitute a text face that
// draws the letter instead, so their bytes go through a byte-to-Unicode table
// and are drawn with a face that has every mapped picture.
enum class SymbolFace {
    None,        // a text face: the byte is read in the code page of its charset
    Symbol,      // "Symbol", or any face with the symbol charset (2)
    Wingdings,
    Webdings,
    NoTable,     // "Wingdings 2", "Wingdings 3": no table, the byte is read as Latin-1
};

// The face that draws every mapped symbol-face character.
inline constexpr const char* kSymbolDrawingFamily = "Symbola";

// Which table a face uses; names compare without case and surrounding blanks.
SymbolFace symbolFaceOf(const QString& faceName, std::uint8_t charset);

// The Unicode character of a byte in a symbol face. Bytes the table leaves
// unmapped, and those mapped only to private-use code points that no installed
// face draws, become a space: they keep an advance and draw nothing.
char32_t symbolCodePoint(SymbolFace face, std::uint8_t byte);

// The code page in which a text face's byte is read. "Default" (1) and codes
// without a page of their own take 1251, the code page this program's users
// type in; the others take the page of their charset (0 -> 1252, 204 -> 1251, ...).
// Whoever turns typed text into glyph-cell bytes encodes with the same page.
int glyphCodePage(std::uint8_t charset);

// What to draw for one byte of a face: the matched font (size not set) and the
// Unicode text of the byte.
struct MatchedGlyph {
    QFont font;
    QString text;
};

// Matches a face by name through the system's font configuration ("Arial" and
// "Times New Roman" resolve to their metric-compatible twins), or, for symbol faces,
// to kSymbolDrawingFamily with the byte mapped through the face's table.
// The font never anti-aliases.
MatchedGlyph matchGlyph(const QString& faceName, std::uint8_t charset, std::uint8_t character,
                        GlyphStyle style);

// The installed family that draws a face's text in the "Default" charset, as
// matchGlyph finds it: the face itself when installed, else what stands in
// for it. A plain name, without Qt's foundry suffix.
QString drawingFamily(const QString& faceName);

} // namespace kalmor
