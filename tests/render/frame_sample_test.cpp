/*
 * Checks the frame sample that showramka paints into a Bitmap. The tests find the rows filled with
 * one colour across the full width and compare them with inclusive row ranges, which pins down
 * both where the strips lie and which colour they take.
 */
#include "model/startup_design.h"
#include "render/frame_sample.h"
#include "raster/raster_surface.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Rows of the 81 x 31 sample that carry colour c in every column.
std::vector<int> solidRows(const Bitmap& sample, Colour c)
{
    std::vector<int> rows;
    // A row counts only if every column matches, so a bitmap of width zero would report every row
    // as solid.
    for (int y = 0; y < sample.height(); ++y) {
        bool solid = true;
        for (int x = 0; x < sample.width(); ++x)
            solid = solid && sample.pixel(x, y) == c;
        if (solid)
            rows.push_back(y);
    }
    return rows;
}

// Both ends are included: range(13, 24) gives 12 rows, and from > to gives an empty list.
std::vector<int> range(int from, int to)
{
    std::vector<int> r;
    for (int y = from; y <= to; ++y)
        r.push_back(y);
    return r;
}

// Widths 0.4, 0.2 and gap 0.4: line 1 down to row round(12.4) = 12, line 2
// from row round(24.8) = 25; frameColor 0 shows black whatever the ink.
TEST(FrameSample, StripsInProportionToTheWidths)
{
    SealDesign design = startupDesign();
    design.inkColor = rgb(200, 0, 0);
    Bitmap sample;

    // The sample starts default-constructed, and the asserts below expect showramka to size it to
    // 81 x 31.
    showramka(design, sample);

    ASSERT_EQ(sample.width(), 81);
    ASSERT_EQ(sample.height(), 31);
    std::vector<int> inked = range(0, 12);
    const std::vector<int> lower = range(25, 30);
    inked.insert(inked.end(), lower.begin(), lower.end());
    // That is 13 + 6 = 19 inked rows, with the 12 white rows 13 to 24 between them.
    EXPECT_EQ(solidRows(sample, 0), inked);
    EXPECT_EQ(solidRows(sample, kWhite), range(13, 24));
}

TEST(FrameSample, ColourAndEmptyFrame)
{
    SealDesign design = startupDesign();
    design.frameColor = rgb(10, 20, 200);
    Bitmap sample(81, 31, PixelDepth::Rgb32);
    showramka(design, sample);
    EXPECT_EQ(sample.pixel(40, 0), design.frameColor);
    EXPECT_EQ(sample.pixel(40, 30), design.frameColor);

    design.frameLine1Width = design.frameGap = design.frameLine2Width = 0.0;
    // The same sample is painted again, so all 31 rows must come out white, including those that
    // held the blue strips.
    showramka(design, sample);
    EXPECT_EQ(solidRows(sample, kWhite), range(0, 30));
}

} // namespace
} // namespace kalmor
