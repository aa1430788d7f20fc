#include "model/star_kinds.h"
#include "render/raster_marks.h"
#include "render/font_matching.h"
#include "render/glyph_painter.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QList>

namespace kalmor {
namespace {

char32_t firstCodePoint(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return ucs4.isEmpty() ? 0 : char32_t(ucs4.front());
}

TEST(FontMatching, CommonFacesResolveToInstalledTwins)
{
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const MatchedGlyph g = matchGlyph(QString::fromLatin1(c.face), 1, 'A', {});
        EXPECT_EQ(QFontInfo(g.font).family(), QString::fromLatin1(c.family));
        EXPECT_EQ(g.text, QStringLiteral("A"));
    }
}

TEST(FontMatching, TextFacesReadTheByteInTheCodePageOfTheirCharset)
{
    const struct {
        std::uint8_t charset;
        std::uint8_t byte;
        char32_t expected;
    } cases[] = {
        {204, 0xC0, U'\u0410'},  // Cyrillic capital A
        {1, 0xC0, U'\u0410'},    // "Default" is the users' Cyrillic page
        {0, 0xC0, U'\u00C0'},    // ANSI: A with grave
        {238, 0xA3, U'\u0141'},  // Central European: L with stroke
        {1, 0x95, U'\u2022'},    // bullet, a star kind
        {204, 0x98, U' '},       // undefined in its page: an invisible space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.charset) * 1000 + c.byte);
        EXPECT_EQ(firstCodePoint(matchGlyph(QStringLiteral("Arial"), c.charset, c.byte, {}).text),
                  c.expected);
    }
}

TEST(FontMatching, SymbolFacesMapThroughTheirTables)
{
    const struct {
        const char* face;
        std::uint8_t charset;
        std::uint8_t byte;
        char32_t expected;
    } cases[] = {
        {"Symbol", 1, 0x61, U'\u03B1'},       // alpha
        {"SYMBOL", 0, 0x2A, U'\u2217'},
        {"Arial", 2, 0x61, U'\u03B1'},        // the symbol charset on any face
        {"Wingdings", 1, 0xAB, U'\u2605'},    // black star
        {" wingdings ", 204, 0x4E, U'\U0001F571'},
        {"Webdings", 1, 0x3D, U'\u23FA'},
        {"Wingdings 2", 1, 0x41, U'A'},       // no table: the byte as Latin-1
        {"Wingdings", 1, 0xFF, U' '},         // unmapped
        {"Symbol", 1, 0xD2, U' '},            // private use only
        {"Symbol", 1, 0x85, U' '},            // unmapped range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const MatchedGlyph g = matchGlyph(QString::fromLatin1(c.face), c.charset, c.byte, {});
        EXPECT_EQ(firstCodePoint(g.text), c.expected);
        EXPECT_EQ(QFontInfo(g.font).family(), QString::fromLatin1(kSymbolDrawingFamily));
    }
}

TEST(FontMatching, StyleFlagsReachTheFontAndItNeverAntialiases)
{
    const MatchedGlyph g = matchGlyph(QStringLiteral("Arial"), 1, 'x', {true, true, true, true});
    EXPECT_TRUE(g.font.bold());
    EXPECT_TRUE(g.font.italic());
    EXPECT_TRUE(g.font.underline());
    EXPECT_TRUE(g.font.strikeOut());
    EXPECT_TRUE(g.font.styleStrategy() & QFont::NoAntialias);
}

// Every star kind must come out as a drawn picture, never as the letter the
// byte would be in a text face and never as an empty box.
TEST(StarKinds, EveryKindDrawsItsIntendedSymbol)
{
    GlyphPainter painter(40.0, 0);
    for (int k = 1; k <= kStarKindCount; ++k) {
        SCOPED_TRACE(k);
        const QString face = QString::fromLatin1(starFonts[k]);
        // Rings give a star the default charset.
        const MatchedGlyph g = matchGlyph(face, 1, starChars[k], {});
        const char32_t cp = firstCodePoint(g.text);
        const SymbolFace symbolFace = symbolFaceOf(face, 1);
        if (symbolFace != SymbolFace::None) {
            EXPECT_EQ(QFontInfo(g.font).family(), QString::fromLatin1(kSymbolDrawingFamily));
            EXPECT_EQ(cp, symbolCodePoint(symbolFace, starChars[k]));
            EXPECT_GT(cp, 0x7Fu);  // a picture, not an ASCII letter
        }
        QFont sized = g.font;
        sized.setPixelSize(100);
        EXPECT_TRUE(QFontMetrics(sized).inFontUcs4(cp));

        Bitmap target(200, 200, PixelDepth::Rgb565);
        RasterMarks canvas(target);
        GlyphCell cell;
        cell.fontName = face;
        cell.character = starChars[k];
        cell.heightMm = 12;
        GlyphPlacement p;
        p.x = 100;
        p.y = 150;
        p.imageSizePx = 200;
        painter.putchar(canvas, cell, p);
        int ink = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                ink += target.pixel(x, y) == 0;
        EXPECT_GT(ink, 30);
    }
}

} // namespace
} // namespace kalmor
