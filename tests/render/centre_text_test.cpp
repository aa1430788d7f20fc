/*
 * Tests how the centre text of a design becomes drawn glyphs. centreLines and centreLine turn the
 * editor's rich text into lines of glyph cells, centreBlockHeight sums their height,
 * layoutCentreText places each glyph in pixels, and putcenlines draws them through RasterMarks.
 * Most tests go through CentreTextFixture: a 40 mm form on a 1000-pixel square target centred at
 * 500, at 0.5 mm a point. Expected pixel values come from the millimetre figures at 25 pixels a
 * millimetre, with y growing downward.
 */
#include "band_test_support.h"
#include "render/raster_marks.h"

#include "model/design_document.h"
#include "model/units.h"
#include "render/centre_text.h"
#include "render/glyph_painter.h"

#include <gtest/gtest.h>

#include <set>

namespace kalmor {
namespace {

using namespace kalmor::testing;

constexpr int kSide = 1000;  // with the 40 mm form, 25 pixels per mm
constexpr Colour kRedInk = rgb(255, 0, 0);

// Only size and charset are set. At the fixture's 0.5 mm a point, 8, 10 and 20 points give the 4,
// 5 and 10 mm heights that the tests reckon with.
CharFormat sized(int points, std::uint8_t charset = 1)
{
    CharFormat f;
    f.sizePt = points;
    f.charset = charset;
    return f;
}

// Each test builds a fresh fixture, so a change to the design or state made by one test never
// reaches another.
struct CentreTextFixture {
    DesignDocument document;
    RenderState state;
    GlyphPainter painter{40.0, 0};
    Bitmap target = backgroundTarget(kSide);

    CentreTextFixture()
    {
        document.design.formSizeMm = 40;
        document.design.centreMmPerPoint = 0.5;
        state = freshState();
        state.imageSizePx = kSide;
        state.imageCentreX = state.imageCentreY = kSide / 2;
    }

    void setText(const char* text, const CharFormat& format = sized(10))
    {
        document.centreText = RichText::fromPlainText(QString::fromUtf8(text), format);
    }

    // The layout is computed anew on each call, so a test can change a design field and lay out
    // the same text again.
    std::vector<PlacedGlyph> layout() { return layoutCentreText(document, state, painter); }
};

// Starts a new entry each time y changes, so it yields one lower edge per line. It relies on the
// glyphs of a line being consecutive and sharing one y.
std::vector<int> lineBottoms(const std::vector<PlacedGlyph>& glyphs)
{
    std::vector<int> bottoms;
    for (const PlacedGlyph& g : glyphs)
        if (bottoms.empty() || bottoms.back() != g.y)
            bottoms.push_back(g.y);
    return bottoms;
}

// A trailing newline adds no line, but an empty text or a line between two breaks yields a
// placeholder. The placeholder is a single plain Arial space 0.00001 mm high.
TEST(CentreText, LinesFollowTheEditorsLineBreaks)
{
    struct Case {
        const char* text;
        std::vector<int> cellsPerLine;  // 0: the placeholder line
    };
    const Case cases[] = {
        {"", {0}},
        {"AB\nCD", {2, 2}},
        {"AB\n", {2}},
        {"AB\n\nCD", {2, 0, 2}},
        {"\n\n", {0, 0}},
    };
    const SealDesign design;
    for (const Case& c : cases) {
        const auto lines = centreLines(design, RichText::fromPlainText(QString::fromUtf8(c.text)));
        ASSERT_EQ(lines.size(), c.cellsPerLine.size()) << c.text;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (c.cellsPerLine[k] == 0) {
                ASSERT_EQ(lines[k].cells.size(), 1u) << c.text;
                EXPECT_EQ(lines[k].cells[0].character, ' ');
                EXPECT_EQ(lines[k].cells[0].fontName, QStringLiteral("Arial"));
                EXPECT_FALSE(lines[k].cells[0].underlined || lines[k].cells[0].struckOut);
                EXPECT_DOUBLE_EQ(lines[k].heightMm, 0.00001);
            } else {
                EXPECT_EQ(int(lines[k].cells.size()), c.cellsPerLine[k]) << c.text;
            }
        }
    }
}

TEST(CentreText, BlockHeightScalesLinesAndGapsButStepsWithUnscaledGaps)
{
    // Two 5 mm lines, 200 %, 2 mm spacing: T = (5 + 5 + 2) x 2 = 24 mm.
    // Lower edges at 10 - 12 = -2 mm and 10 + 2 + 10 - 12 = 10 mm.
    CentreTextFixture f;
    f.document.design.centreCharHeightPct = 200;
    f.document.design.centreLineSpacing = 2.0;
    f.setText("AB\nCD");
    EXPECT_DOUBLE_EQ(centreBlockHeight(f.document.design, centreLines(f.document.design, f.document.centreText)),
                     24.0);
    // At 25 pixels a millimetre, the edges at -2 mm and 10 mm land on 450 and 750.
    EXPECT_EQ(lineBottoms(f.layout()), (std::vector<int>{500 - 50, 500 + 250}));

    // The placeholder line between two lines still takes two gaps.
    f.document.design.centreCharHeightPct = 100;
    f.setText("AB\n\nCD");
    // T = 5 + 0.00001 + 5 + 2 x 2 = 14.00001; edges 5, 7.00001, 14.00001 less 7.000005.
    EXPECT_EQ(lineBottoms(f.layout()), (std::vector<int>{500 - 50, 500, 500 + 175}));
}

TEST(CentreText, OneLineAtFullHeightIsCentredVertically)
{
    CentreTextFixture f;
    f.setText("H", sized(8));  // 4 mm: lower edge 2 mm below the centre
    const auto glyphs = f.layout();
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].y, 550);
    EXPECT_EQ(glyphs[0].x, 500);
}

TEST(CentreText, TallestCharacterDecidesTheLineAndAllStandOnItsLowerEdge)
{
    CentreTextFixture f;
    RichLine line;
    line.push_back({U'a', sized(8)});
    line.push_back({U'B', sized(16)});  // 8 mm
    line.push_back({U'c', sized(4)});
    f.document.centreText = RichText({line});
    const auto lines = centreLines(f.document.design, f.document.centreText);
    EXPECT_DOUBLE_EQ(lines[0].heightMm, 8.0);
    // The 8 mm line makes an 8 mm block, so the shared lower edge is 4 mm, or 100 pixels, below
    // the centre.
    EXPECT_EQ(lineBottoms(f.layout()), std::vector<int>{600});
}

TEST(CentreText, EachLineIsCentredOnItsOwnWithTheCharacterSpacing)
{
    CentreTextFixture f;
    f.document.design.centreCharSpacing = 4.0;
    f.setText("HH\nHHHH");
    const auto glyphs = f.layout();
    ASSERT_EQ(glyphs.size(), 6u);
    // Equal characters sit symmetrically about the centre column.
    EXPECT_EQ(glyphs[0].x + glyphs[1].x, 1000);
    EXPECT_EQ(glyphs[2].x + glyphs[5].x, 1000);
    EXPECT_EQ(glyphs[3].x + glyphs[4].x, 1000);
    // Neighbours are one advance plus the spacing apart.
    GlyphCell h = centreLines(f.document.design, f.document.centreText)[0].cells[0];
    const double step = f.painter.getcharl(h, 100) + 4.0;
    // The two-glyph line puts its glyphs at plus and minus half a step, so their gap matches the
    // mmtop conversion exactly. The four-glyph line is only held to within a pixel.
    EXPECT_EQ(glyphs[1].x - glyphs[0].x, mmtop(kSide, step / 2, 40) - mmtop(kSide, -step / 2, 40));
    EXPECT_NEAR(glyphs[3].x - glyphs[2].x, step * 25, 1.0);

    // The width percentage narrows the advances and so the line.
    f.document.design.centreCharWidthPct = 50;
    const auto narrow = f.layout();
    // Only the advance is halved. The 4 mm spacing stays at 100 pixels.
    EXPECT_NEAR(narrow[1].x - narrow[0].x, (step - 4.0) / 2 * 25 + 100, 1.0);
}

TEST(CentreText, StarTakesTheRingOfItsLineButKeepsItsCharset)
{
    SealDesign design;
    design.lineStyles[3].starKind = 2;   // Wingdings 0xAB
    design.lineStyles[1].starKind = 99;  // out of the table: row 1
    CharFormat f = sized(10, 204);
    f.colour = kRedInk;
    f.bold = true;

    // The star's font and code come from the ring's starKind. Colour, bold, charset and the 5 mm
    // height stay those of the typed character.
    const GlyphCell line3 = centreLine(design, RichLine{{U'*', f}}, 3).cells[0];
    EXPECT_EQ(line3.fontName, QStringLiteral("Wingdings"));
    EXPECT_EQ(line3.character, 0xAB);
    EXPECT_EQ(line3.charset, 204);
    EXPECT_EQ(line3.color, kRedInk);
    EXPECT_TRUE(line3.bold);
    EXPECT_DOUBLE_EQ(line3.heightMm, 5.0);

    const GlyphCell line1 = centreLine(design, RichLine{{U'*', f}}, 1).cells[0];
    EXPECT_EQ(line1.fontName, QStringLiteral("Symbol"));
    EXPECT_EQ(line1.character, 0x2A);

    // No ring 51: the asterisk stays as typed.
    const GlyphCell line51 = centreLine(design, RichLine{{U'*', f}}, 51).cells[0];
    EXPECT_EQ(line51.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(line51.character, '*');
}

TEST(CentreText, CharactersBecomeBytesOfTheirCharsetsCodePage)
{
    struct Case {
        char32_t code;
        std::uint8_t charset;
        std::uint8_t byte;
    };
    // A character missing from its charset's code page becomes '?'. The cell keeps the charset it
    // was given either way.
    const Case cases[] = {
        {U'Ж', 204, 0xC6},
        {U'Ж', 1, 0xC6},     // the default charset reads as the users' code page
        {U'Ж', 0, '?'},      // Western page lacks it
        {U'中', 204, '?'},
        {U'é', 0, 0xE9},
    };
    const SealDesign design;
    for (const Case& c : cases) {
        const GlyphCell cell = centreLine(design, RichLine{{c.code, sized(10, c.charset)}}, 1).cells[0];
        EXPECT_EQ(cell.character, c.byte) << std::uint32_t(c.code) << " in " << int(c.charset);
        EXPECT_EQ(cell.charset, c.charset);
    }
}

TEST(CentreText, OverlongLineIsCutAndLongFaceNamesAreShortened)
{
    CharFormat f = sized(10);
    f.faceName = QString(60, QLatin1Char('F'));
    const RichLine line(1500, RichChar{U'x', f});
    // 1500 characters are cut to kMaxCentreLineLength cells, and the 60-letter face name is cut to
    // kMaxFaceNameLength.
    const CentreLine cut = centreLine(SealDesign{}, line, 1);
    EXPECT_EQ(cut.cells.size(), std::size_t(kMaxCentreLineLength));
    EXPECT_EQ(cut.cells[0].fontName.size(), kMaxFaceNameLength);
}

TEST(CentreText, DrawsEachCharacterAboveItsLowerEdgeInItsColour)
{
    CentreTextFixture f;
    // With no line spacing, the two 10 mm lines make a 20 mm block. It runs from 250 to 750, with
    // the first line standing on 500.
    CharFormat red = sized(20);  // 10 mm, 250 pixels
    red.colour = kRedInk;
    f.document.centreText = RichText({RichLine{{U'H', red}}, RichLine{{U'H', sized(20)}}});
    f.document.design.centreLineSpacing = 0.0;
    f.document.design.inkColor = 0;
    RasterMarks marks(f.target);
    putcenlines(f.document, f.state, f.painter, marks);
    // Drawing two lines leaves currentRing at 2, while the empty editor below leaves it at 1.
    EXPECT_EQ(f.state.currentRing, 2);

    // Line 1 stands on 500, line 2 on 750; the block reaches from 250 to 750.
    std::set<Colour> above, below;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Colour c = f.target.pixel(x, y);
            if (c == kBackground)
                continue;
            // The 10-pixel margin on each side allows for glyph parts that reach past the nominal
            // block.
            EXPECT_TRUE(y >= 240 && y < 760) << x << ", " << y;
            (y < 500 ? above : below).insert(c);
        }
    }
    EXPECT_EQ(above, std::set<Colour>{kRedInk});
    EXPECT_EQ(below, std::set<Colour>{0});
}

TEST(CentreText, EmptyEditorDrawsNothing)
{
    // The empty editor still yields one placeholder space line. Only every second pixel in each
    // direction is checked.
    CentreTextFixture f;
    RasterMarks marks(f.target);
    putcenlines(f.document, f.state, f.painter, marks);
    for (int y = 0; y < kSide; y += 2)
        for (int x = 0; x < kSide; x += 2)
            ASSERT_EQ(f.target.pixel(x, y), kBackground) << x << ", " << y;
    EXPECT_EQ(f.state.currentRing, 1);
}

} // namespace
} // namespace kalmor
