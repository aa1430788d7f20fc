#include "render/ring_glyphs.h"

#include "files/code_pages.h"
#include "model/star_kinds.h"
#include "render/font_matching.h"

#include <algorithm>

namespace kalmor {

std::vector<GlyphCell> ringGlyphs(const RichLine& line, double mmPerPoint, int starKind)
{
    const int row = starKindRow(starKind);
    const std::size_t count = std::min(line.size(), std::size_t(kMaxRingLineCells));
    std::vector<GlyphCell> cells;
    cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const RichChar& ch = line[i];
        const CharFormat& f = ch.format;
        GlyphCell cell;
        cell.underlined = f.underline;
        cell.struckOut = f.strikeOut;
        cell.bold = f.bold;
        cell.italic = f.italic;
        cell.color = f.colour;
        cell.heightMm = f.sizePt * mmPerPoint;
        if (ch.code == U'*') {
            cell.fontName = cutFaceName(QString::fromLatin1(starFonts[std::size_t(row)]));
            cell.charset = 1;
            cell.character = starChars[std::size_t(row)];
        } else {
            cell.fontName = cutFaceName(f.faceName);
            cell.charset = f.charset;
            cell.character = encodeCharByte(ch.code, glyphCodePage(f.charset)).value_or(std::uint8_t('?'));
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

GlyphCell placeholderCell()
{
    GlyphCell cell;
    cell.fontName = QStringLiteral("Arial");
    cell.charset = 1;
    cell.character = 0x20;
    cell.heightMm = 0.00001;
    cell.color = 0;
    // No underline or strike-out either: the placeholder must stay invisible.
    return cell;
}

} // namespace kalmor
