/*
 * Checks the state a new seal design starts in. This covers the placed 40 mm circle outline and
 * its editor pixel sizes, the scalar and flag defaults, the ring styles in the byte layout a
 * design file copies, and the centre picture settings. It also checks that picture slots hold
 * separate copies of the built-in pictures and that empty editors type in the font boxes' format.
 * The last tests cover the lookups from charset code to row and from star kind to row.
 */
#include "model/charsets.h"
#include "model/design_document.h"
#include "model/star_kinds.h"
#include "model/startup_design.h"
#include "model/units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kalmor {
namespace {

// A new design is a placed circle of 19 mm radius on a 40 mm form. The editor radius is checked
// against mmtop of that radius and form, which gives 71 px, and both half sizes match it, so
// changing the radius or form means changing the pixel fields with it.
TEST(StartupDesign, OutlineIsTheCircleOfTheEditor)
{
    const SealDesign d = startupDesign();
    EXPECT_EQ(d.shapeKind, ShapeKind::Circle);
    EXPECT_EQ(d.segmentCount, 0);
    EXPECT_EQ(d.cornerCount, 3);
    EXPECT_EQ(d.formSizeMm, 40);
    EXPECT_EQ(d.radiusMm, 19.0);
    EXPECT_EQ(d.radiusXMm, 19.0);
    EXPECT_EQ(d.radiusYMm, 19.0);
    EXPECT_EQ(d.innerRadiusMm, 0.0);
    EXPECT_TRUE(d.shapePlaced);
    // The editor's pixel sizes agree with the radii.
    EXPECT_EQ(d.editorRadiusPx, mmtop(kEditorExtentPx, d.radiusMm, d.formSizeMm));
    EXPECT_EQ(d.editorRadiusPx, 71);
    EXPECT_EQ(d.editorHalfWidthPx, 71);
    EXPECT_EQ(d.editorHalfHeightPx, 71);
    // Every element of segments is checked, not only the first segmentCount, so the whole scratch
    // array must start zeroed.
    for (const OutlineSegment& s : d.segments)
        ASSERT_TRUE(s.x1 == 0 && s.y1 == 0 && s.x2 == 0 && s.y2 == 0);
}

TEST(StartupDesign, ScalarStartValues)
{
    const SealDesign d = startupDesign();
    struct Expect {
        const char* name;
        double actual, expected;
    };
    // Integers and bools are widened to double so one table and loop cover all fields. EXPECT_EQ
    // compares exactly, so each stored default must be the very literal listed, and the name
    // labels any failure.
    const Expect values[] = {
        {"frameLine1Width", d.frameLine1Width, 0.4},
        {"frameGap", d.frameGap, 0.4},
        {"frameLine2Width", d.frameLine2Width, 0.2},
        {"frameColor", double(d.frameColor), 0},
        {"framePictureBand.width", d.framePictureBand.width, 1.5},
        {"framePictureBand.count", double(d.framePictureBand.count), 40},
        {"framePictureBand.uniform", double(d.framePictureBand.uniform), 1},
        {"framePictureBand.perSide", double(d.framePictureBand.perSide), 0},
        {"outlineLineWidth", d.outlineLineWidth, 0.3},
        {"mmPerPoint", d.mmPerPoint, 0.2},
        {"charSpacing", d.charSpacing, 0.2},
        {"centreMmPerPoint", d.centreMmPerPoint, 0.5},
        {"centreCharWidthPct", double(d.centreCharWidthPct), 100},
        {"centreCharHeightPct", double(d.centreCharHeightPct), 100},
        {"centreCharSpacing", d.centreCharSpacing, 0.1},
        {"centreLineSpacing", d.centreLineSpacing, 0.1},
        {"currentCentrePicture", double(d.currentCentrePicture), 1},
        {"inkColor", double(d.inkColor), 0},
        {"printPosXcm", d.printPosXcm, 10.5},
        {"printPosYcm", d.printPosYcm, 10.0},
        {"sheetWidthCm", d.sheetWidthCm, 21.0},
        {"sheetHeightCm", d.sheetHeightCm, 29.7},
        {"editorPointerX", double(d.editorPointerX), 0},
        {"editorPointerY", double(d.editorPointerY), 0},
        {"currentLine", double(d.currentLine), 1},
        {"activeTextEditor", double(d.activeTextEditor), 1},
        {"undoDepth", double(d.undoDepth), 0},
        {"lastStepValue", d.lastStepValue, 0.0},
    };
    for (const Expect& v : values)
        EXPECT_EQ(v.actual, v.expected) << v.name;

    // Flags get a table of their own and compare as bools, with no widening.
    const struct {
        const char* name;
        bool actual, expected;
    } flags[] = {
        {"frameOfPictures", d.frameOfPictures, false},
        {"minimalIndent", d.minimalIndent, false},
        {"autoDistribute", d.autoDistribute, true},
        {"splitBySides", d.splitBySides, false},
        {"correctionBlur", d.correctionBlur, true},
        {"polylineRubberBand", d.polylineRubberBand, false},
        {"polylineOpenSegment", d.polylineOpenSegment, false},
        {"fontUiUpdating", d.fontUiUpdating, false},
        {"previewVisible", d.previewVisible, false},
        {"imageCreated", d.imageCreated, false},
        {"loadingDesign", d.loadingDesign, false},
    };
    for (const auto& f : flags)
        EXPECT_EQ(f.actual, f.expected) << f.name;

    EXPECT_TRUE(d.pictures.tempDir.isEmpty());
    EXPECT_TRUE(d.pictures.fontMetricsKey.isEmpty());
    EXPECT_TRUE(d.pictures.statusPrefix.isEmpty());
}

// A ring style exactly as a design file stores it.
std::string storedRing(double topIndent)
{
    // All 72 bytes start zeroed and only the listed offsets are written, so any bytes between
    // fields must also be zero in the design for the comparison to pass.
    std::string bytes(72, '\0');
    // put copies the value's bytes in host byte order, as many as its type has: 8 for a double, 4
    // for an int32_t.
    auto put = [&](int offset, const auto& value) { std::memcpy(bytes.data() + offset, &value, sizeof value); };
    bytes[0] = 1;                 // star kind
    put(8, 0.0);                  // underline width: no underline
    put(16, std::int32_t(40));    // pictures in the underline
    bytes[20] = 1;                // uniform
    put(24, std::int32_t(100));   // character width %
    put(28, std::int32_t(100));   // character height %
    put(40, topIndent);
    put(48, 0.1);                 // bottom indent
    return bytes;
}

TEST(StartupDesign, RingStylesInTheirStoredLayout)
{
    const SealDesign d = startupDesign();
    // Rings 1..50 form one 3600-byte block, as a design file copies them.
    std::string block(3600, '\0');
    // The copy starts at lineStyles[1] and spans 3600 bytes, which is 50 entries of 72 bytes. It
    // matches only if the entries lie back to back with no gap, and entry 0 is not part of the
    // block.
    std::memcpy(block.data(), &d.lineStyles[1], block.size());
    EXPECT_EQ(block.substr(0, 72), storedRing(0.2)) << "ring 1 starts 0.2 mm below the outline";
    // Ring n sits at byte 72 × (n − 1), so ring 2 is at 72 and ring 50 at 3528. Each ring after
    // the first has a zero top indent.
    for (int ring = 2; ring <= kRingCount; ++ring)
        ASSERT_EQ(block.substr(72 * (ring - 1), 72), storedRing(0.0)) << "ring " << ring;
}

TEST(StartupDesign, CentrePictureSettings)
{
    const SealDesign d = startupDesign();
    // Picture numbers run from 1. Each offset and integer setting shares one flat array and is
    // reached by adding its base constant to n. Only picture 1 starts enabled, and all of them
    // have auto size and 90 % width and height.
    for (int n = 1; n <= kCentrePictureCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(d.centrePictureEnabled[n], n == 1 ? 1 : 0);
        EXPECT_EQ(d.centrePictureAutoSize[n], 1);
        EXPECT_EQ(d.centrePictureOffset[n + kCentreOffsetX], 0.0);
        EXPECT_EQ(d.centrePictureOffset[n + kCentreOffsetY], 0.0);
        EXPECT_EQ(d.centrePictureInts[n + kCentreOpenColour], 0);
        EXPECT_EQ(d.centrePictureInts[n + kCentreColour], 0);
        EXPECT_EQ(d.centrePictureInts[n + kCentreWidthPct], 90);
        EXPECT_EQ(d.centrePictureInts[n + kCentreHeightPct], 90);
    }
}

// Equal only with the same width, height and depth and every pixel alike; returns false at the
// first difference found.
bool samePixels(const Bitmap& a, const Bitmap& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.depth() != b.depth())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

TEST(StartupDesign, PictureSlotsHoldIndependentCopiesOfTheBuiltInPictures)
{
    SealDesign d = startupDesign();
    const Bitmap& triangle = d.pictures.underlinePicture(1);
    const Bitmap& emblem = d.pictures.centrePicture(1);
    EXPECT_EQ(triangle.width(), 50);
    EXPECT_EQ(triangle.height(), 20);
    EXPECT_EQ(emblem.width(), 125);
    EXPECT_EQ(emblem.height(), 125);
    EXPECT_EQ(emblem.depth(), PixelDepth::Mono1);
    EXPECT_TRUE(samePixels(d.framePicture, triangle));
    for (int ring = 2; ring <= kRingCount; ++ring)
        EXPECT_TRUE(samePixels(d.pictures.underlinePicture(ring), triangle)) << "ring " << ring;
    for (int n = 2; n <= kCentrePictureCount; ++n)
        EXPECT_TRUE(samePixels(d.pictures.centrePicture(n), emblem)) << "centre picture " << n;

    // Drawing into one slot leaves the others alone.
    d.pictures.underlinePicture(1).fill(0);
    d.pictures.centrePicture(1).fill(0);
    // Had the slots shared one pixel buffer, the fill of slot 1 with 0 would read back as 0 here
    // and in the frame picture.
    EXPECT_EQ(d.pictures.underlinePicture(2).pixel(0, 0), kWhite);
    EXPECT_EQ(d.framePicture.pixel(0, 0), kWhite);
    EXPECT_EQ(d.pictures.centrePicture(2).pixel(0, 0), kWhite);
}

// The editors start empty yet type in what the font boxes show, in the
// Cyrillic charset: an empty editor's format is part of a new design.
TEST(StartupDesign, EditorsStartEmptyTypingInTheFontBoxesFormat)
{
    const DesignDocument doc = startupDocument();
    CharFormat expected;
    expected.faceName = QStringLiteral("Arial");
    // 204 is the code the Charsets test maps to the Cyrillic(Russian) row.
    expected.charset = 204;
    expected.sizePt = 15;
    // The upper, lower and centre editors all hold no text yet share this typing format; the
    // failure message prints the format actually found.
    for (const RichText* editor : {&doc.upperLines, &doc.lowerLines, &doc.centreText}) {
        EXPECT_TRUE(editor->isEmpty());
        EXPECT_EQ(editor->typingFormat(), expected) << editor->typingFormat();
    }
    // Both font boxes, main and centre, show the same face and show the size as plain digits, 15
    // giving "15".
    EXPECT_EQ(doc.controls.text(ControlText::FontName), expected.faceName);
    EXPECT_EQ(doc.controls.text(ControlText::FontSize), QString::number(expected.sizePt));
    EXPECT_EQ(doc.controls.text(ControlText::FontNameCentre), expected.faceName);
    EXPECT_EQ(doc.controls.text(ControlText::FontSizeCentre), QString::number(expected.sizePt));
}

// Codes 1 and 0 take rows 0 and 1 in that order, and each unlisted code tested (3, -1, 256) lands
// in row 19.
TEST(Charsets, CodeToRow)
{
    const struct {
        int code, row;
    } cases[] = {{1, 0}, {0, 1}, {2, 2}, {204, 15}, {238, 17}, {255, 18}, {3, 19}, {-1, 19}, {256, 19}};
    for (const auto& c : cases)
        EXPECT_EQ(charsetRowOf(c.code), c.row) << c.code;
    EXPECT_STREQ(charsetNames[charsetRowOf(204)], "Cyrillic(Russian)");
    EXPECT_STREQ(charsetNames[kOtherCharsetRow], "Other");
}

// Kinds 1 to 17 keep their own row, and each tested kind outside that range (0, 18, 255, -4) falls
// back to row 1.
TEST(StarKinds, RowsAndOutOfRangeKinds)
{
    EXPECT_STREQ(starFonts[1], "Symbol");
    EXPECT_EQ(starChars[1], 0x2A);
    EXPECT_STREQ(starFonts[17], "Webdings");
    EXPECT_EQ(starChars[17], 0x3D);
    const struct {
        int kind, row;
    } cases[] = {{1, 1}, {9, 9}, {17, 17}, {0, 1}, {18, 1}, {255, 1}, {-4, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(starKindRow(c.kind), c.row) << c.kind;
}

} // namespace
} // namespace kalmor
