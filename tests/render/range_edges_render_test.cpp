#include "band_test_support.h"

#include "model/design_document.h"
#include "model/outline_builders.h"
#include "model/value_ranges.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace kalmor {
namespace {

using namespace kalmor::testing;

constexpr int kSide = 300;  // 7.5 px per mm on the 40 mm form
constexpr double kMax = kMaxLengthMm;

// The start-up seal without its centre picture: frame, ring 1, outline line.
DesignDocument bareSeal()
{
    DesignDocument document = startupDocument();
    document.design.centrePictureEnabled[1] = 0;
    return document;
}

void withText(RichText& text, const char* plain, int sizePt = 15)
{
    CharFormat format;
    format.sizePt = sizePt;
    text = RichText::fromPlainText(QString::fromUtf8(plain), format);
}

// Ink pixels closer to the centre than radiusPx.
int inkWithin(const Bitmap& image, int radiusPx)
{
    int ink = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2;
            ink += dx * dx + dy * dy < radiusPx * radiusPx && image.pixel(x, y) == 0;
        }
    return ink;
}

// Inside the start-up outline line, which begins 18 mm (135 px) out.
constexpr int kInnerPx = 120;

Bitmap rendered(DesignDocument document)
{
    RenderState state;
    Bitmap target = backgroundTarget(kSide);
    EXPECT_EQ(preview(document, state, target, true, nullptr), RenderOutcome::Drawn);
    return target;
}

// Designs with numbers at the ends of their ranges, the largest on the
// smallest form where pixels grow most. Each render must keep its pixel
// arithmetic in range (build with KALMOR_SANITIZE to see it checked) and
// still draw what the numbers say.
TEST(RangeEdgesRender, ExtremeDesignsDrawWhatTheySay)
{
    struct Case {
        const char* name;
        std::function<void(DesignDocument&)> setUp;
        std::function<void(const Bitmap&)> check;
    };
    auto frameStillThere = [](const Bitmap& image) {
        EXPECT_EQ(image.pixel(9, kSide / 2), 0u) << "frame line 1";
        EXPECT_EQ(image.pixel(0, 0), kBackground);
    };
    auto nothingInked = [](const Bitmap& image) { EXPECT_EQ(inkWithin(image, kSide), 0); };
    const Case cases[] = {
        {"frame line 1 at its widest fills the outline, not the image",
         [](DesignDocument& doc) { doc.design.frameLine1Width = kMax; },
         [](const Bitmap& image) {
             EXPECT_EQ(image.pixel(kSide / 2, kSide / 2), 0u);
             EXPECT_EQ(image.pixel(9, kSide / 2), 0u);
             EXPECT_EQ(image.pixel(0, 0), kBackground);
             EXPECT_EQ(image.pixel(kSide - 1, kSide - 1), kBackground);
         }},
        {"a circle of the largest radius on the smallest form lies outside the image",
         [](DesignDocument& doc) {
             doc.design.formSizeMm = 1;
             doc.design.radiusMm = kMax;
         },
         nothingInked},
        {"a rectangle of the largest radii on the smallest form lies outside the image",
         [](DesignDocument& doc) {
             doc.design.formSizeMm = 1;
             doc.design.shapeKind = ShapeKind::Rectangle;
             doc.design.radiusXMm = doc.design.radiusYMm = kMax;
             buildRectangle(doc.design, kMax, kMax);
         },
         nothingInked},
        {"a polyline through the far corners on the smallest form lies outside the image",
         [](DesignDocument& doc) {
             SealDesign& d = doc.design;
             d.formSizeMm = 1;
             d.shapeKind = ShapeKind::Polyline;
             d.segmentCount = 4;
             d.segments[1] = {-kMax, -kMax, kMax, -kMax};
             d.segments[2] = {kMax, -kMax, kMax, kMax};
             d.segments[3] = {kMax, kMax, -kMax, kMax};
             d.segments[4] = {-kMax, kMax, -kMax, -kMax};
         },
         nothingInked},
        {"centre characters at the widest spacing leave the centre empty",
         [](DesignDocument& doc) {
             withText(doc.centreText, "HH");
             doc.design.centreCharSpacing = kMax;
         },
         [](const Bitmap& image) { EXPECT_EQ(inkWithin(image, kInnerPx), 0); }},
        {"centre text at the largest scale, line spacing and percentages",
         [](DesignDocument& doc) {
             withText(doc.centreText, "H\nH");
             doc.design.centreMmPerPoint = 100;
             doc.design.centreLineSpacing = kMax;
             doc.design.centreCharWidthPct = doc.design.centreCharHeightPct = 10000;
         },
         frameStillThere},
        // Lines 10^7 mm apart put their glyphs billions of pixels out.
        {"centre lines of the largest glyphs on the smallest form lie outside the image",
         [](DesignDocument& doc) {
             withText(doc.centreText, "H\nH\nH", 1000);
             doc.design.formSizeMm = 1;
             doc.design.centreMmPerPoint = 100;
             doc.design.centreLineSpacing = kMax;
             doc.design.centreCharHeightPct = 10000;
         },
         nothingInked},
        {"centre text at the smallest scale",
         [](DesignDocument& doc) {
             withText(doc.centreText, "HHH");
             doc.design.centreMmPerPoint = 0.001;
             doc.design.centreCharWidthPct = doc.design.centreCharHeightPct = 1;
         },
         frameStillThere},
        {"ring text at the ends of every ring range",
         [](DesignDocument& doc) {
             withText(doc.upperLines, "ABC\nDEF");
             withText(doc.lowerLines, "GHI");
             SealDesign& d = doc.design;
             d.mmPerPoint = 100;
             d.autoDistribute = false;
             d.charSpacing = kMax;
             d.lineStyles[1] = {};
             d.lineStyles[1].charWidthPct = d.lineStyles[1].charHeightPct = 10000;
             d.lineStyles[1].offsetPct = -10000;
             d.lineStyles[1].topIndent = -kMax;
             d.lineStyles[2].offsetPct = 10000;
             d.lineStyles[2].bottomIndent = kMax;
             d.lineStyles[2].underline.width = kMax;
         },
         [](const Bitmap& image) { EXPECT_EQ(image.pixel(0, 0), kBackground); }},
        // Rows of pictures run on through the centre; the render only has to end.
        {"bands of the most pictures at the largest width",
         [](DesignDocument& doc) {
             SealDesign& d = doc.design;
             withText(doc.upperLines, "A");
             d.frameOfPictures = true;
             d.framePictureBand = {kMax, 10000, 1, 1, {}};
             d.framePicture = picture([](int x, int) { return x % 2 == 0; });
             d.lineStyles[1].underlineOfPictures = 1;
             d.lineStyles[1].underline = {kMax, 10000, 0, 1, {}};
         },
         [](const Bitmap&) {}},
        // A 20 px mask at 1000 times its size is 20000 px wide: centred 1000
        // mm (7500 px) off, it still covers the whole image.
        {"a centre picture at the largest size, offset to the far corner",
         [](DesignDocument& doc) {
             SealDesign& d = doc.design;
             d.pictures.centrePicture(1) = picture([](int, int) { return true; }, 20, 20);
             d.centrePictureEnabled[1] = 1;
             d.centrePictureAutoSize[1] = 0;
             d.centrePictureInts[1 + kCentreWidthPct] = d.centrePictureInts[1 + kCentreHeightPct] = 100000;
             d.centrePictureOffset[1 + kCentreOffsetX] = d.centrePictureOffset[1 + kCentreOffsetY] = kMax;
         },
         [](const Bitmap& image) { EXPECT_EQ(inkWithin(image, kSide), kSide * kSide); }},
        {"a centre picture at the most negative size draws nothing",
         [](DesignDocument& doc) {
             SealDesign& d = doc.design;
             d.centrePictureEnabled[1] = 1;
             d.centrePictureInts[1 + kCentreWidthPct] = -100000;
             d.centrePictureOffset[1 + kCentreOffsetX] = -kMax;
         },
         [](const Bitmap& image) { EXPECT_EQ(inkWithin(image, kInnerPx), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignDocument document = bareSeal();
        c.setUp(document);
        QString error;
        ASSERT_TRUE(designWithinRanges(document.design, &error)) << error.toStdString();
        c.check(rendered(std::move(document)));
    }
}

// The centre spacing case above, with the spacing of the start-up design:
// the same text does ink the centre, so the empty centre comes from the spacing.
TEST(RangeEdgesRender, CentreTextWithOrdinarySpacingInksTheCentre)
{
    DesignDocument document = bareSeal();
    withText(document.centreText, "HH");
    EXPECT_GT(inkWithin(rendered(std::move(document)), kInnerPx), 0);
}

} // namespace
} // namespace kalmor
