// A render tells where each character went: its line, its place in the
// line and the corners of its cell, from the layout's own glyph frames.

#include "reference_design.h"

#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <map>

namespace kalmor {
namespace {

std::vector<DrawnGlyph> drawnGlyphs(DesignDocument document, int side)
{
    Bitmap image(side, side, PixelDepth::Rgb565);
    RenderState state;
    std::vector<DrawnGlyph> glyphs;
    EXPECT_EQ(preview(document, state, image, true, nullptr, &glyphs), RenderOutcome::Drawn);
    return glyphs;
}

TEST(DrawnGlyphs, EveryCharacterIsRecordedInItsLineInOrder)
{
    const DesignDocument design = bench::referenceDesign();
    const std::vector<DrawnGlyph> glyphs = drawnGlyphs(design, 1000);

    // The text each line was drawn with, character by character in index order.
    std::map<std::pair<TextLineKind, int>, QString> drawn;
    const auto line = [&](TextLineKind kind, int n) { return drawn[std::pair(kind, n)]; };
    for (const DrawnGlyph& g : glyphs) {
        QString& text = drawn[std::pair(g.kind, g.line)];
        EXPECT_EQ(g.index, text.size()) << g.text.toStdString();
        text += g.text;
    }
    EXPECT_EQ(line(TextLineKind::Upper, 1), QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ"));
    EXPECT_EQ(line(TextLineKind::Lower, 1), QStringLiteral("г. Москва"));
    EXPECT_EQ(line(TextLineKind::Upper, 2), QStringLiteral("«КАЛМОР-СЕРВИС»"));
    EXPECT_EQ(line(TextLineKind::Centre, 2), QStringLiteral("ДОКУМЕНТОВ"));
    // A "*" is drawn as the ring's star, and recorded as what was drawn.
    const QString stars = line(TextLineKind::Lower, 2);
    EXPECT_EQ(stars.size(), QStringLiteral("* для документов *").size());
    EXPECT_NE(stars.front(), QLatin1Char('*'));
}

TEST(DrawnGlyphs, CornersSpanTheCellTurnedAsDrawn)
{
    const std::vector<DrawnGlyph> glyphs = drawnGlyphs(bench::roundSeal(), 1000);
    ASSERT_FALSE(glyphs.empty());
    for (const DrawnGlyph& g : glyphs) {
        const auto& c = g.corners;
        // A rectangle: opposite sides equal, and the cell inside the image.
        EXPECT_NEAR(QLineF(c[0], c[1]).length(), QLineF(c[3], c[2]).length(), 1e-6);
        EXPECT_NEAR(QLineF(c[0], c[3]).length(), QLineF(c[1], c[2]).length(), 1e-6);
        EXPECT_NEAR(QLineF(c[0], c[1]).angleTo(QLineF(c[0], c[3])), 270.0, 1e-6);
        for (const QPointF& p : c)
            EXPECT_TRUE(QRectF(0, 0, 1000, 1000).contains(p)) << g.text.toStdString();
    }
    // Upper-line glyphs of a round seal stand on the ring with their tops
    // outward: the top edge lies farther from the centre than the bottom edge.
    for (const DrawnGlyph& g : glyphs) {
        if (g.kind != TextLineKind::Upper)
            continue;
        const QPointF centre(500, 500);
        const QPointF top = (g.corners[0] + g.corners[1]) / 2, bottom = (g.corners[2] + g.corners[3]) / 2;
        EXPECT_GT(QLineF(centre, top).length(), QLineF(centre, bottom).length()) << g.text.toStdString();
    }
}

} // namespace
} // namespace kalmor
