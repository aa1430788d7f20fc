// What renders keep for the next one (glyph measurements and drawings,
// sampled ellipses) must never show: a redraw after an edit is what a render
// with nothing kept gives.

#include "text_ring_support.h"

#include "model/outline_builders.h"
#include "render/glyph_metrics_cache.h"
#include "render/ring_path_cache.h"
#include "render/rotated_glyph_cache.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// Empties the three stores that renders share (glyph measurements, rotated glyph drawings and
// sampled ellipse paths), so the next draw computes everything from scratch.
void forgetEverythingKept()
{
    GlyphMetricsCache::shared().clear();
    RotatedGlyphCache::shared().clear();
    forgetCachedEllipsePaths();
}

// Each character is taken by value, so the input line is left unchanged and only the copy gets the
// new face.
RichLine inFace(const RichLine& line, const QString& face)
{
    RichLine out;
    for (RichChar ch : line) {
        ch.format.faceName = face;
        out.push_back(ch);
    }
    return out;
}

// Three rings in two faces and two lines of centre text.
DesignDocument textDesign()
{
    DesignDocument doc = startupDocument();
    doc.upperLines = ringText({ringLine(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ")),
                               inFace(ringLine(QStringLiteral("«ПРИМЕР»"), 18), QStringLiteral("Times New Roman")),
                               ringLine(QStringLiteral("ИНН 7701234567"), 12)});
    doc.lowerLines = ringText({ringLine(QStringLiteral("г. Москва"))});
    doc.centreText = ringText({ringLine(QStringLiteral("ДЛЯ"), 10), ringLine(QStringLiteral("ДОКУМЕНТОВ"), 8)});
    return doc;
}

// Holds the pixels together with the inset the render left in its state. Comparing the inset as
// well catches a stale measurement that moves the rings without changing the look in the same way.
struct Drawn {
    Bitmap target;
    double inset;
};

// Each draw uses a fresh RenderState, so only the shared caches carry anything from one draw to
// the next.
Drawn draw(DesignDocument& doc, int side)
{
    Drawn out {Bitmap(side, side, PixelDepth::Rgb565), 0.0};
    RenderState state;
    EXPECT_EQ(preview(doc, state, out.target, false), RenderOutcome::Drawn);
    out.inset = state.currentInset;
    return out;
}

// Rebuilds the whole RichText from edited copies of its lines. The line index is not checked and
// must exist in the text.
void forEachChar(RichText& text, int line, const std::function<void(RichChar&)>& change)
{
    std::vector<RichLine> lines = text.lines();
    RichLine changed;
    for (RichChar ch : lines[std::size_t(line)]) {
        change(ch);
        changed.push_back(ch);
    }
    lines[std::size_t(line)] = changed;
    text = RichText(lines);
}

TEST(RenderCaches, RedrawAfterAnEditIsAFreshRender)
{
    struct Case {
        const char* name;
        std::function<void(DesignDocument&)> edit;
    };
    const Case cases[] = {
        {"ring face", [](DesignDocument& d) {
             forEachChar(d.upperLines, 0, [](RichChar& c) { c.format.faceName = QStringLiteral("Times New Roman"); });
         }},
        {"ring size, moving the rings inside", [](DesignDocument& d) {
             forEachChar(d.upperLines, 0, [](RichChar& c) { c.format.sizePt = 17; });
         }},
        {"bold", [](DesignDocument& d) { forEachChar(d.upperLines, 1, [](RichChar& c) { c.format.bold = true; }); }},
        {"italic, underlined, struck out", [](DesignDocument& d) {
             forEachChar(d.upperLines, 2, [](RichChar& c) {
                 c.format.italic = c.format.underline = c.format.strikeOut = true;
             });
         }},
        {"charset", [](DesignDocument& d) { forEachChar(d.lowerLines, 0, [](RichChar& c) { c.format.charset = 0; }); }},
        {"the same bytes in another charset", [](DesignDocument& d) {
             // "ЖЮ" in 1251 and "ÆÞ" in 1252 are both the bytes C6 DE, which
             // no other line of the design has.
             d.lowerLines = ringText({ringLine(QStringLiteral("ЖЮ"))});
             // This extra draw fills the caches with glyphs for the byte pair in charset 1251. The
             // following text has the same bytes in charset 0, so a cache keyed without the
             // charset would serve the old glyphs.
             draw(d, 140);
             d.lowerLines = ringText({ringLine(QStringLiteral("ÆÞ"))});
             forEachChar(d.lowerLines, 0, [](RichChar& c) { c.format.charset = 0; });
         }},
        {"symbol face", [](DesignDocument& d) {
             forEachChar(d.lowerLines, 0, [](RichChar& c) { c.format.faceName = QStringLiteral("Wingdings"); });
         }},
        {"text", [](DesignDocument& d) { d.lowerLines = ringText({ringLine(QStringLiteral("г. Тверь"))}); }},
        {"centre face and size", [](DesignDocument& d) {
             forEachChar(d.centreText, 1, [](RichChar& c) {
                 c.format.faceName = QStringLiteral("Times New Roman");
                 c.format.sizePt = 9;
             });
         }},
        {"characters per point", [](DesignDocument& d) { d.design.mmPerPoint = 0.22; }},
        {"ellipse", [](DesignDocument& d) {
             d.design.shapeKind = ShapeKind::Ellipse;
             d.design.radiusXMm = 19.0;
             d.design.radiusYMm = 16.0;
         }},
    };
    // 140 px is the live preview size. Both sizes are tried because cached drawings depend on
    // pixel scale.
    for (int side : {140, 400}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << side << " px");
            DesignDocument doc = textDesign();
            // This draw fills the caches from the unedited design before the edit is applied.
            const Drawn before = draw(doc, side);  // what the cache keeps now
            c.edit(doc);
            const Drawn redrawn = draw(doc, side);
            forgetEverythingKept();
            // Drawing after clearing every cache gives the reference that the redraw must match.
            const Drawn fresh = draw(doc, side);

            // Without this check, an edit that changed nothing would pass the equality checks
            // trivially.
            EXPECT_NE(redrawn.target.image(), before.target.image()) << "the edit does not show";
            EXPECT_EQ(redrawn.target.image(), fresh.target.image());
            EXPECT_EQ(redrawn.inset, fresh.inset);
        }
    }
}

} // namespace
} // namespace kalmor
