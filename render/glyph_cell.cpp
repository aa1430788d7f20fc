/*
 * Turns rich-text characters into glyph cells, the single-byte form the text layers draw, and
 * makes the star and empty-line cells that stand in for them.
 */
#include "render/glyph_cell.h"

#include "model/code_pages.h"
#include "model/star_kinds.h"
#include "render/font_matching.h"

namespace kalmor {

GlyphCell glyphCellOf(const RichChar& ch, double mmPerPoint)
{
    const CharFormat& f = ch.format;
    GlyphCell cell;
    cell.fontName = cutFaceName(f.faceName);
    cell.charset = f.charset;
    // The byte is encoded in the same page that font matching decodes it with, so a
    // default-charset cell carries its 1251 byte.
    cell.character = encodeCharByte(ch.code, glyphCodePage(f.charset)).value_or(std::uint8_t('?'));
    cell.underlined = f.underline;
    cell.struckOut = f.strikeOut;
    cell.bold = f.bold;
    cell.italic = f.italic;
    cell.color = f.colour;
    // 12 pt at 0.35 mm per point gives 4.2 mm.
    cell.heightMm = f.sizePt * mmPerPoint;
    return cell;
}

void substituteStar(GlyphCell& cell, int starKind)
{
    const auto row = std::size_t(starKindRow(starKind));
    cell.fontName = cutFaceName(QString::fromLatin1(starFonts[row]));
    cell.character = starChars[row];
}

GlyphCell placeholderCell()
{
    GlyphCell cell;
    cell.fontName = QStringLiteral("Arial");
    cell.charset = 1;
    cell.character = ' ';
    cell.heightMm = kPlaceholderHeightMm;
    cell.color = 0;
    // No underline or strike-out either: the placeholder must stay invisible.
    return cell;
}

} // namespace kalmor
