/*
 * Checks how ringGlyphs turns one RichLine into GlyphCell records for the painter, and what
 * placeholderCell holds: the byte each character gets in its charset's code page, the face, the
 * height from the millimetres-per-point factor, and the star substitution chosen by the kind
 * argument.
 */
#include "text_ring_support.h"

#include "render/ring_glyphs.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

TEST(RingGlyphs, CellsTakeTheBytesOfTheirCodePage)
{
    const RichLine line = changedAt(ringLine(QStringLiteral("Жa中"), 12, 0x0000FF), 1,
                                    [](CharFormat& f) { f.bold = true; });
    // Heights come from 12 points at 0.25 mm per point, 3 mm; only the second character is bold.
    const std::vector<GlyphCell> cells = ringGlyphs(line, 0.25, 1);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].character, 0xC6);  // Ж in 1251
    EXPECT_EQ(cells[1].character, 'a');
    EXPECT_TRUE(cells[1].bold);
    EXPECT_EQ(cells[2].character, '?');   // no byte for it in the page
    for (const GlyphCell& c : cells) {
        EXPECT_EQ(c.fontName, QStringLiteral("Arial"));
        EXPECT_EQ(c.charset, 204);
        EXPECT_DOUBLE_EQ(c.heightMm, 3.0);
        EXPECT_EQ(c.color, 0x0000FFu);
    }
}

TEST(RingGlyphs, StarBecomesTheRingsStarInTheDefaultCharset)
{
    const RichLine line = changedAt(ringLine(QStringLiteral("*"), 20, 0x00FF00), 0,
                                    [](CharFormat& f) { f.italic = true; });
    // 20 points at 0.2 mm per point gives 4 mm; kind 2 picks the star's face and byte.
    const GlyphCell star = ringGlyphs(line, 0.2, 2).at(0);
    EXPECT_EQ(star.fontName, QStringLiteral("Wingdings"));
    EXPECT_EQ(star.character, 0xAB);
    EXPECT_EQ(star.charset, 1);
    EXPECT_TRUE(star.italic);
    EXPECT_EQ(star.color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(star.heightMm, 4.0);
    // A kind the table lacks (a damaged file) draws row 1.
    EXPECT_EQ(ringGlyphs(line, 0.2, 200).at(0).fontName, QStringLiteral("Symbol"));
}

TEST(RingGlyphs, LongLinesAreCutAndThePlaceholderStaysInvisible)
{
    // 1200 characters are cut to 999 cells.
    EXPECT_EQ(ringGlyphs(ringLine(QString(1200, QChar(u'О'))), 0.2, 1).size(), 999u);

    const GlyphCell placeholder = placeholderCell();
    EXPECT_EQ(placeholder.character, 0x20);
    EXPECT_FALSE(placeholder.underlined || placeholder.struckOut);
    EXPECT_LT(placeholder.heightMm, 0.0001);
}

} // namespace
} // namespace kalmor
