#include "render/glyph_painter.h"
#include "render/raster_marks.h"

#include <gtest/gtest.h>

#include <QRect>

#include <numbers>
#include <set>

namespace kalmor {
namespace {

constexpr double kFormMm = 40.0;
constexpr Colour kInk = 0x123456;

GlyphCell cellOf(const char* face, std::uint8_t character, double heightMm, Colour color = 0)
{
    GlyphCell cell;
    cell.fontName = QString::fromLatin1(face);
    cell.character = character;
    cell.heightMm = heightMm;
    cell.color = color;
    return cell;
}

std::set<Colour> coloursOf(const Bitmap& b)
{
    std::set<Colour> colours;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            colours.insert(b.pixel(x, y));
    return colours;
}

// The box of every pixel that differs from the background.
QRect inkBox(const Bitmap& b, Colour background)
{
    QRect box;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

int inkCount(const Bitmap& b, Colour background)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) != background;
    return n;
}

class GlyphPainterTest : public ::testing::Test {
protected:
    GlyphPainter painter{kFormMm, kInk};
    Bitmap target{200, 200, PixelDepth::Rgb32};
    RasterMarks canvas{target};

    void SetUp() override { target.fill(kBackground); }

    // A 200 px target over the 40 mm form: 5 px per mm.
    GlyphPlacement at(int x, int y, GlyphAnchor anchor = GlyphAnchor::Bottom)
    {
        GlyphPlacement p;
        p.anchor = anchor;
        p.x = x;
        p.y = y;
        p.imageSizePx = 200;
        return p;
    }
};

TEST_F(GlyphPainterTest, RotatedGlyphHasOnlyInkAndBackground)
{
    GlyphPlacement p = at(100, 100);
    p.angle = 0.7;
    painter.putchar(canvas, cellOf("Arial", 'W', 12), p);
    EXPECT_EQ(coloursOf(target), (std::set<Colour>{kBackground, kInk}));
}

TEST_F(GlyphPainterTest, ColourComesFromCellInkOrWhiteFlag)
{
    const struct {
        const char* name;
        Colour cellColour;
        bool white;
        Colour drawn;
    } cases[] = {
        {"zero means ink", 0, false, kInk},
        {"high-bit zero means ink", 0x80000000u, false, kInk},
        {"explicit red", 0x0000FF, false, 0x0000FF},
        {"white flag wins", 0x0000FF, true, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target.fill(kBackground);
        GlyphPlacement p = at(100, 100);
        p.white = c.white;
        painter.putchar(canvas, cellOf("Arial", 'M', 10, c.cellColour), p);
        EXPECT_EQ(coloursOf(target), (std::set<Colour>{kBackground, c.drawn}));
    }
}

TEST_F(GlyphPainterTest, WhiteGlyphDrawsOnAnyDepth)
{
    // White is the transparent colour of raster work; it still has to mark a mask.
    Bitmap mask(100, 100, PixelDepth::Mono1);
    mask.fill(0);
    RasterMarks maskCanvas(mask);
    GlyphPlacement p = at(50, 80);
    p.white = true;
    painter.putchar(maskCanvas, cellOf("Arial", 'H', 10), p);
    EXPECT_GT(inkCount(mask, 0), 20);
    EXPECT_EQ(coloursOf(mask), (std::set<Colour>{0, kWhite}));
}

TEST_F(GlyphPainterTest, InkStaysInsideTheAnchoredCell)
{
    // 10 mm is a 50 px cell; "H" at the cell's bottom middle on (100, 150).
    const GlyphCell h = cellOf("Arial", 'H', 10);
    const double advancePx = painter.getcharl(h, 100) * 5;
    painter.putchar(canvas, h, at(100, 150));
    const QRect box = inkBox(target, kBackground);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.top(), 100);
    EXPECT_LE(box.bottom(), 149);
    EXPECT_GE(box.left(), int(100 - advancePx / 2) - 1);
    EXPECT_LE(box.right(), int(100 + advancePx / 2) + 1);
}

TEST_F(GlyphPainterTest, TurningAndQuarterTurnPointTheGlyphTopTheRightWay)
{
    // "T": its bar marks the top of the glyph.
    const GlyphCell t = cellOf("Arial", 'T', 20);

    const auto barSide = [&](GlyphPlacement p) {
        target.fill(kBackground);
        painter.putchar(canvas, t, p);
        const QRect box = inkBox(target, kBackground);
        // Ink in the outer fifth on each side of the box tells where the bar is.
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                if (target.pixel(x, y) == kBackground)
                    continue;
                top += y < box.top() + box.height() / 5;
                bottom += y > box.bottom() - box.height() / 5;
                left += x < box.left() + box.width() / 5;
                right += x > box.right() - box.width() / 5;
            }
        return std::array<int, 4>{top, bottom, left, right};
    };

    const auto upright = barSide(at(100, 150));
    EXPECT_GT(upright[0], 2 * upright[1]);

    GlyphPlacement turned = at(100, 150);
    turned.turned = true;
    const auto down = barSide(turned);
    EXPECT_GT(down[1], 2 * down[0]);
    // The turned glyph occupies the same cell above (x, y).
    const QRect box = inkBox(target, kBackground);
    EXPECT_GE(box.top(), 50);
    EXPECT_LE(box.bottom(), 150);

    GlyphPlacement quarter = at(150, 100);
    quarter.angle = std::numbers::pi / 2;
    const auto left = barSide(quarter);
    EXPECT_GT(left[2], 2 * left[3]);
}

TEST_F(GlyphPainterTest, UnderlineAndStrikeOutSpanTheAdvance)
{
    // A full stop is narrow; its lines run the whole advance.
    const auto inkWidth = [&](bool underlined, bool struckOut) {
        target.fill(kBackground);
        GlyphCell dot = cellOf("Arial", '.', 20);
        dot.underlined = underlined;
        dot.struckOut = struckOut;
        painter.putchar(canvas, dot, at(100, 150));
        return inkBox(target, kBackground).width();
    };
    const int plain = inkWidth(false, false);
    ASSERT_GT(plain, 0);
    EXPECT_GT(inkWidth(true, false), 2 * plain);
    EXPECT_GT(inkWidth(false, true), 2 * plain);
}

TEST_F(GlyphPainterTest, GlyphSizeFollowsRealPixelsPerMillimetre)
{
    // 4 mm at 140 px and 3.5 mm at 160 px are both a 14 px cell: the same pixels.
    Bitmap at140(140, 140, PixelDepth::Rgb32);
    Bitmap at160(140, 140, PixelDepth::Rgb32);
    RasterMarks c140(at140);
    RasterMarks c160(at160);
    GlyphPlacement p = at(70, 70);
    p.imageSizePx = 140;
    painter.putchar(c140, cellOf("Arial", 'E', 4), p);
    p.imageSizePx = 160;
    painter.putchar(c160, cellOf("Arial", 'E', 3.5), p);
    EXPECT_GT(inkCount(at140, kWhite), 10);
    EXPECT_EQ(at140.image(), at160.image());
}

TEST_F(GlyphPainterTest, AdvanceScalesWithHeightAndWidthPercentage)
{
    // "0" in this face advances about half its cell height.
    const GlyphCell zero = cellOf("Arial", '0', 4);
    const double atFull = painter.getcharl(zero, 100);
    EXPECT_NEAR(atFull, 2.0, 0.05);
    EXPECT_DOUBLE_EQ(painter.getcharl(zero, 150), atFull * 1.5);
    EXPECT_DOUBLE_EQ(painter.getcharl(cellOf("Arial", '0', 8), 100), atFull * 2);
    // Wider characters advance further.
    EXPECT_GT(painter.getcharl(cellOf("Arial", 'W', 4), 100), atFull);
    EXPECT_EQ(painter.getcharl(cellOf("Arial", '0', 0), 100), 0);
}

TEST_F(GlyphPainterTest, SlantProbeRunsOncePerFaceChange)
{
    const struct {
        const char* face;
        std::uint8_t charset;
        bool resetFirst;
        int runsAfter;
    } steps[] = {
        {"Arial", 1, false, 1},
        {"Arial", 1, false, 1},
        {"Arial", 204, false, 1},  // the cache is keyed by face name only
        {"Times New Roman", 1, false, 2},
        {"Arial", 1, false, 3},
        {"Arial", 1, true, 4},     // every render starts a new cache
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.face);
        if (s.resetFirst)
            painter.resetMetricsKey();
        GlyphCell cell = cellOf(s.face, 'a', 5);
        cell.charset = s.charset;
        painter.putchar(canvas, cell, at(100, 100));
        EXPECT_EQ(painter.slantProbeRuns(), s.runsAfter);
        EXPECT_EQ(painter.fontMetricsKey(), QString::fromLatin1(s.face));
    }
    EXPECT_GE(painter.glyphSlantRatio(), 0.0);
    EXPECT_LT(painter.glyphSlantRatio(), 0.2);
}

// The font engine places level and slightly turned glyphs alike; a probe that
// loses a thin stroke in one of its two drawings would move every glyph of the
// face by a large part of its height.
TEST_F(GlyphPainterTest, SlantProbeFindsLittleToCorrectInInstalledFaces)
{
    for (const char* face : {"Arial", "Times New Roman", "Wingdings", "Symbol", "Webdings"}) {
        SCOPED_TRACE(face);
        GlyphPainter fresh(kFormMm, kInk);
        fresh.putchar(canvas, cellOf(face, 'a', 5), at(100, 100));
        EXPECT_LE(fresh.glyphSlantRatio(), 0.05);
    }
}

TEST_F(GlyphPainterTest, GlyphsOfNoPixelsDrawNothing)
{
    const struct {
        const char* name;
        double heightMm;
        int widthPct;
        int heightPct;
    } cases[] = {
        {"placeholder of an empty ring", 0.00001, 100, 100},
        {"zero width percentage", 10, 0, 100},
        {"zero height percentage", 10, 100, 0},
        {"negative height", -10, 100, 100},
        {"absurd height", 1e12, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlyphPlacement p = at(100, 100);
        p.widthPct = c.widthPct;
        p.heightPct = c.heightPct;
        painter.putchar(canvas, cellOf("Arial", 'H', c.heightMm), p);
        EXPECT_EQ(inkCount(target, kBackground), 0);
    }
}

TEST_F(GlyphPainterTest, GlyphsPartlyOutsideTheTargetAreClipped)
{
    painter.putchar(canvas, cellOf("Arial", 'H', 20), at(0, 0, GlyphAnchor::Middle));
    painter.putchar(canvas, cellOf("Arial", 'H', 20), at(-5000, 90000));
    const QRect box = inkBox(target, kBackground);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(box.topLeft(), QPoint(0, 0));
}

} // namespace
} // namespace kalmor
