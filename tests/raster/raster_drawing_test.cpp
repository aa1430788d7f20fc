/*
 * Checks the Canvas fills, ellipses, polygons and lines by drawing on small bitmaps, usually at
 * every pixel depth, and comparing the result with an ASCII picture, a bounding rectangle or
 * single pixels. inkCanvas gives a black pen and a red brush, so outlines print as '#' and insides
 * as 'o'. drawnBounds reduces a drawing to the box around its non-white pixels. Each case starts
 * from a new Bitmap, which begins white, so no drawing carries over into the next case.
 */
#include "raster/raster_surface.h"

#include "raster_test_support.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kalmor;
using namespace kalmor::testing;

namespace {

// The smallest rectangle holding every non-white pixel.
QRect drawnBounds(const Bitmap& b)
{
    // A QRect united with a null rectangle gives the other one, so the first hit sets the bounds.
    // An all-white bitmap returns the null rectangle, which the tests compare with QRect().
    QRect bounds;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != kWhite)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Black and red map to '#' and 'o' in the pictures, so a picture shows which pixels the pen drew
// and which the brush drew.
Canvas inkCanvas(Bitmap& b)
{
    Canvas c(b);
    c.pen = 0;
    c.brush = kRed;
    return c;
}

} // namespace

TEST(CanvasFillRect, CoversTheRectanglesPixelsClippedToTheBitmap)
{
    for (PixelDepth depth : kAllDepths) {
        Bitmap b(6, 4, depth);
        Canvas c(b);
        c.brush = 0;
        c.fillRect(QRect(1, 1, 3, 2));
        // The rectangle covers rows -5..1 and columns 4..13. Clipped to the 6 x 4 bitmap, only
        // columns 4..5 of rows 0..1 remain, which gives the two '#' in the top row.
        c.fillRect(QRect(4, -5, 10, 7));  // reaches beyond the top and right edges
        // A zero width covers no pixel, so nothing changes.
        c.fillRect(QRect(0, 3, 0, 1));    // empty
        EXPECT_EQ(picture(b), picture({
                                  "....##",
                                  ".#####",
                                  ".###..",
                                  "......",
                              }));
    }
}

TEST(CanvasEllipse, TouchesEverySideOfItsBoxAndNothingOutside)
{
    // The right and bottom edges are exclusive. Box 0,0,10,10 inks columns 0..9, and the swapped
    // corners 30,20,2,1 become columns 2..29 and rows 1..19.
    struct Case {
        int left, top, right, bottom;
        QRect expected;
    } cases[] = {
        {0, 0, 10, 10, QRect(0, 0, 10, 10)},  // columns 0..9
        {0, 0, 11, 11, QRect(0, 0, 11, 11)},
        {1, 2, 30, 6, QRect(1, 2, 29, 4)},  // flat: the middle rows still reach the sides
        {3, 0, 5, 40, QRect(3, 0, 2, 40)},  // thin: the end rows keep their centre pixels
        {4, 4, 5, 5, QRect(4, 4, 1, 1)},
        {30, 20, 2, 1, QRect(2, 1, 28, 19)},  // corners given the other way round
    };
    for (const Case& k : cases) {
        for (PixelDepth depth : kAllDepths) {
            Bitmap b(32, 42, depth);
            Canvas c = inkCanvas(b);
            c.ellipse(k.left, k.top, k.right, k.bottom);
            EXPECT_EQ(drawnBounds(b), k.expected) << k.left << "," << k.top << "," << k.right << "," << k.bottom;
        }
    }
}

TEST(CanvasEllipse, FrameCirclesOnALargeImageHaveExactSemiAxes)
{
    Bitmap b(1000, 1000, PixelDepth::Rgb565);
    Canvas c(b);
    c.pen = 0;
    // With the box from 500-a to 500+a, where the right end is exclusive, the extreme inked pixels
    // are 500-a and 500+a-1 on each axis. Each check pairs such a pixel with the white pixel just
    // beyond it.
    for (int a : {475, 465, 455, 450}) {
        b.fill(kBackground);
        c.ellipse(500 - a, 500 - a, 500 + a, 500 + a);
        EXPECT_EQ(b.pixel(500 - a, 500), 0u) << a;
        EXPECT_EQ(b.pixel(500 - a - 1, 500), kWhite) << a;
        EXPECT_EQ(b.pixel(500 + a - 1, 500), 0u) << a;
        EXPECT_EQ(b.pixel(500 + a, 500), kWhite) << a;
        EXPECT_EQ(b.pixel(500, 500 - a), 0u) << a;
        EXPECT_EQ(b.pixel(500, 500 - a - 1), kWhite) << a;
        EXPECT_EQ(b.pixel(500, 500 + a - 1), 0u) << a;
        EXPECT_EQ(b.pixel(500, 500 + a), kWhite) << a;
        EXPECT_EQ(b.pixel(500, 500), kWhite) << a;  // the brush is white
    }
}

TEST(CanvasEllipse, PenDrawsAOnePixelOutlineAroundTheBrushAndTheFigureIsSymmetric)
{
    //   box 0,0 - 9,7 with the pen '#' and the brush 'o'
    Bitmap b(9, 7, PixelDepth::Rgb32);
    Canvas c = inkCanvas(b);
    c.ellipse(0, 0, 9, 7);
    EXPECT_EQ(picture(b), picture({
                              "..#####..",
                              ".#ooooo#.",
                              "#ooooooo#",
                              "#ooooooo#",
                              "#ooooooo#",
                              ".#ooooo#.",
                              "..#####..",
                          }));

    Bitmap big(41, 30, PixelDepth::Rgb32);
    Canvas bc = inkCanvas(big);
    bc.ellipse(0, 0, 41, 30);
    // Pixels outside the bitmap read as kNoColour, which is neither black nor red, so pixels on
    // the bitmap's border count as edges.
    auto inFigure = [&](int x, int y) { Colour p = big.pixel(x, y); return p == 0 || p == kRed; };
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 41; ++x) {
            // The box is 41 x 30, so x mirrors to 40-x and y mirrors to 29-y.
            ASSERT_EQ(big.pixel(x, y), big.pixel(40 - x, y)) << x << "," << y;
            ASSERT_EQ(big.pixel(x, y), big.pixel(x, 29 - y)) << x << "," << y;
            if (!inFigure(x, y))
                continue;
            // A figure pixel with any of its four neighbours outside the figure must be pen and
            // every other figure pixel must be brush, so the outline is exactly one pixel thick.
            const bool edge = !inFigure(x - 1, y) || !inFigure(x + 1, y) || !inFigure(x, y - 1) || !inFigure(x, y + 1);
            ASSERT_EQ(big.pixel(x, y), edge ? 0u : kRed) << x << "," << y;
        }
    }
}

TEST(CanvasPolygon, FillsTheInsideAndIncludesTheBoundary)
{
    const QPoint triangle[] = {{1, 1}, {7, 1}, {1, 7}};
    const std::vector<std::string> drawnTriangle{
        ".........",
        ".#######.",
        ".#oooo#..",
        ".#ooo#...",
        ".#oo#....",
        ".#o#.....",
        ".##......",
        ".#.......",
        ".........",
    };
    for (PixelDepth depth : {PixelDepth::Rgb565, PixelDepth::Rgb32}) {
        Bitmap b(9, 9, depth);
        Canvas c = inkCanvas(b);
        c.polygon(triangle, 3);
        EXPECT_EQ(picture(b), picture(drawnTriangle));
    }

    // A notch: one row crosses the outline four times.
    Bitmap u(9, 8, PixelDepth::Rgb32);
    Canvas uc = inkCanvas(u);
    // The notch makes rows 2..3 enter and leave the outline twice each, so the middle columns
    // between the two arms stay white.
    uc.polygon({{1, 1}, {3, 1}, {3, 4}, {5, 4}, {5, 1}, {7, 1}, {7, 6}, {1, 6}});
    EXPECT_EQ(picture(u), picture({
                              ".........",
                              ".###.###.",
                              ".#o#.#o#.",
                              ".#o#.#o#.",
                              ".#o###o#.",
                              ".#ooooo#.",
                              ".#######.",
                              ".........",
                          }));
}

TEST(CanvasPolygon, DegenerateAndFarAwayPolygonsStayBounded)
{
    Bitmap b(5, 5, PixelDepth::Mono1);
    Canvas c(b);
    c.pen = 0;
    c.brush = 0;
    // Only two points make a line out and back with no inside, so only the pen pixels appear.
    c.polygon({{1, 1}, {3, 3}});  // two points: a line there and back
    EXPECT_EQ(picture(b), picture({".....", ".#...", "..#..", "...#.", "....."}));

    b.fill(kWhite);
    const QPoint single[] = {{0, 0}};
    // A single point draws nothing at all.
    c.polygon(single, 1);
    EXPECT_EQ(drawnBounds(b), QRect());

    // Corners two thousand million pixels away: only the visible rows are scanned.
    c.polygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
    EXPECT_EQ(picture(b), picture({"#####", "#####", "#####", "#####", "#####"}));
}

TEST(CanvasLine, LeavesOutTheEndPointInEveryDirection)
{
    // The end points cover the eight octants around (10,10), the four axis directions, both
    // diagonals and a step of one pixel.
    const QPoint ends[] = {{15, 12}, {12, 15}, {5, 12}, {8, 15}, {15, 8}, {12, 5}, {5, 8}, {8, 5},
                           {15, 10}, {10, 15}, {5, 10}, {10, 5}, {15, 15}, {5, 5}, {11, 10}};
    for (QPoint end : ends) {
        Bitmap b(21, 21, PixelDepth::Rgb565);
        Canvas c(b);
        c.moveTo(10, 10);
        c.lineTo(end.x(), end.y());
        int drawn = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                drawn += b.pixel(x, y) == 0 ? 1 : 0;
        // There is one pixel for each step along the longer axis, with the start included and the
        // end excluded. For example, (15,12) gives max(5,2) = 5 pixels.
        EXPECT_EQ(drawn, std::max(std::abs(end.x() - 10), std::abs(end.y() - 10))) << end.x() << "," << end.y();
        EXPECT_EQ(b.pixel(10, 10), 0u);
        EXPECT_EQ(b.pixel(end.x(), end.y()), kWhite) << end.x() << "," << end.y();
        // Adding the excluded end pixel must complete the box from start to end, so no pixel
        // strays outside the span of the line.
        EXPECT_EQ(drawnBounds(b).united(QRect(end, QSize(1, 1))), QRect(QPoint(std::min(10, end.x()), std::min(10, end.y())),
                                                                          QPoint(std::max(10, end.x()), std::max(10, end.y()))));
    }
}

TEST(CanvasLine, StepsLikeBresenhamAndJoinsSegmentsWithoutGapsOrDoubles)
{
    Bitmap b(6, 3, PixelDepth::Rgb32);
    Canvas c(b);
    c.moveTo(0, 0);
    // With dx = 5 and dy = 2, the line inks columns 0..4 and climbs one row after every two or
    // three columns. Column 5 is the end point and stays white.
    c.lineTo(5, 2);
    EXPECT_EQ(picture(b), picture({"##....", "..##..", "....#."}));

    // A closed path drawn as lines: each corner is drawn once, by the segment leaving it.
    Bitmap square(6, 6, PixelDepth::Mono1);
    Canvas s(square);
    // Each lineTo starts at the previous end point. Because that end point was left out, the next
    // segment draws each corner once.
    s.moveTo(1, 1);
    s.lineTo(4, 1);
    s.lineTo(4, 4);
    s.lineTo(1, 4);
    s.lineTo(1, 1);
    EXPECT_EQ(picture(square), picture({"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}));

    Bitmap once(3, 3, PixelDepth::Mono1);
    Canvas o(once);
    o.moveTo(1, 1);
    o.lineTo(1, 1);  // zero length: nothing, as the end point is left out
    EXPECT_EQ(drawnBounds(once), QRect());
}

TEST(CanvasLine, FarAwayEndPointsDrawOnlyTheVisiblePart)
{
    Bitmap b(10, 10, PixelDepth::Rgb565);
    Canvas c(b);
    // Both lines pass through the 10 x 10 bitmap, so only their clipped parts are drawn.
    c.moveTo(INT_MIN, 5);
    c.lineTo(INT_MAX, 5);
    c.moveTo(INT_MIN, INT_MIN);
    c.lineTo(INT_MAX, INT_MAX);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(b.pixel(x, 5), 0u) << x;
        EXPECT_EQ(b.pixel(x, x), 0u) << x;
    }
    // The row above the horizontal line stays white, so clipping added no stray pixels.
    EXPECT_EQ(b.pixel(0, 4), kWhite);
}
