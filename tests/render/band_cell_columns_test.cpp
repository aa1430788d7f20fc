#include "render/band_drawing_p.h"
#include "band_test_support.h"
#include "raster/raster_surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace kalmor::band {
namespace {

constexpr Colour kInk = 0x00AA2800;

// A ground of stripes, so that any pixel painted or missed shows.
Bitmap stripes(int width, int height, PixelDepth depth)
{
    Bitmap b(width, height, depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, (x / 3 + y / 2) % 2 ? kWhite : 0);
    return b;
}

// The points m * (to - from) / rows past `from`, m = first..first + count,
// truncated as the bands cut their lines.
std::vector<QPoint> steppedLine(QPoint from, QPoint to, int rows, int first, int count)
{
    std::vector<QPoint> line;
    for (int m = first; m <= first + count; ++m)
        line.emplace_back(from.x() + m * (to.x() - from.x()) / rows,
                          from.y() + m * (to.y() - from.y()) / rows);
    return line;
}

// count + 1 points from `start`, each a random step of at most `reach`.
std::vector<QPoint> wanderingLine(std::mt19937& random, QPoint start, int count, int reach)
{
    std::uniform_int_distribution<int> step(-reach, reach);
    std::vector<QPoint> line {start};
    for (int i = 0; i < count; ++i)
        line.push_back(line.back() + QPoint(step(random), step(random)));
    return line;
}

// A column of cells must take exactly the pixels its cells take one by one:
// lines cut as a band cuts them (along and across, both ways, partly off
// the target) and lines that wander up and down, step far or make cells
// too large for the cell fill, on each depth of target.
TEST(CellColumns, TakeThePixelsOfTheirCellsOneByOne)
{
    std::mt19937 random(12);
    std::uniform_int_distribution<int> place(-12, 40), length(1, 14), rows(1, 30);
    std::uniform_int_distribution<int> kind(0, 3);
    const int reaches[] = {1, 1, 2, 40};
    for (PixelDepth depth : {PixelDepth::Rgb565, PixelDepth::Mono1, PixelDepth::Rgb32}) {
        for (int round = 0; round < 3000; ++round) {
            const int count = length(random);
            std::vector<QPoint> a, b;
            if (kind(random) != 0) {
                // Two neighbouring lines of a band: inner ends and outer
                // ends a pixel or so apart.
                const int r = std::max(rows(random), count);
                const QPoint inner(place(random), place(random)), outer(place(random), place(random));
                const QPoint along(kind(random) - 1, kind(random) - 1);
                const int first = std::uniform_int_distribution<int>(0, r - count)(random);
                a = steppedLine(inner, outer, r, first, count);
                b = steppedLine(inner + along, outer + along + QPoint(kind(random) - 1, 0), r, first,
                                count);
            } else {
                const int reach = reaches[kind(random)];
                const QPoint start(place(random), place(random));
                a = wanderingLine(random, start, count, reach);
                b = wanderingLine(random, start + QPoint(1, 0), count, reach);
            }

            Bitmap column = stripes(28, 24, depth), cells = stripes(28, 24, depth);
            Canvas columnCanvas(column), cellCanvas(cells);
            for (Canvas* canvas : {&columnCanvas, &cellCanvas})
                canvas->brush = canvas->pen = kInk;
            CellPainter(columnCanvas).fillColumn(a.data(), b.data(), count);
            CellPainter cellPainter(cellCanvas);
            for (int i = 0; i < count; ++i)
                cellPainter.fill(a[size_t(i)], b[size_t(i)], b[size_t(i) + 1], a[size_t(i) + 1]);
            ASSERT_EQ(column.image(), cells.image()) << "round " << round << ", depth " << int(depth);
        }
    }
}

// Columns side by side must take exactly the pixels of their cells one by
// one: the lines of a stretch of a band (its inner and outer edges at any
// slant, the lines up to two pixels apart or crossing over), lines that
// wander, and both orders of a column's two lines.
TEST(CellColumns, SideBySideTakeThePixelsOfTheirCellsOneByOne)
{
    std::mt19937 random(21);
    std::uniform_int_distribution<int> place(-10, 36), length(1, 10), rows(1, 24), lineCount(2, 9);
    std::uniform_int_distribution<int> nudge(-1, 1), kind(0, 4);
    for (PixelDepth depth : {PixelDepth::Rgb565, PixelDepth::Mono1}) {
        for (int round = 0; round < 3000; ++round) {
            const int count = length(random), columns = lineCount(random) - 1;
            std::vector<std::vector<QPoint>> lines;
            const int r = std::max(rows(random), count);
            const int first = std::uniform_int_distribution<int>(0, r - count)(random);
            QPoint inner(place(random), place(random)), outer(place(random), place(random));
            const int style = kind(random);
            // Lines far enough apart for long edges between them now and then.
            const int apart = style == 4 ? 2 : 1;
            const QPoint along(std::uniform_int_distribution<int>(-apart, apart)(random),
                               std::uniform_int_distribution<int>(-apart, apart)(random));
            for (int k = 0; k <= columns; ++k) {
                if (style == 0) {
                    lines.push_back(wanderingLine(random, inner, count, 1));
                    inner += QPoint(nudge(random), nudge(random));
                    continue;
                }
                lines.push_back(steppedLine(inner, outer, r, first, count));
                // Mostly steady steps along the edges, now and then a
                // stray one, as rounding and mitred corners give.
                const bool stray = style == 1 && kind(random) == 0;
                inner += stray ? QPoint(nudge(random), nudge(random)) : along;
                outer += stray ? QPoint(nudge(random), nudge(random)) : along;
            }
            const bool laterLineFirst = round % 2 == 1;

            Bitmap together = stripes(28, 24, depth), cells = stripes(28, 24, depth);
            Canvas togetherCanvas(together), cellCanvas(cells);
            for (Canvas* canvas : {&togetherCanvas, &cellCanvas})
                canvas->brush = canvas->pen = kInk;
            std::vector<const QPoint*> pointers;
            for (const auto& line : lines)
                pointers.push_back(line.data());
            CellPainter(togetherCanvas).fillColumns(pointers.data(), columns, count, laterLineFirst);
            CellPainter cellPainter(cellCanvas);
            for (int k = 0; k < columns; ++k) {
                const auto& a = lines[size_t(k + (laterLineFirst ? 1 : 0))];
                const auto& b = lines[size_t(k + (laterLineFirst ? 0 : 1))];
                for (size_t i = 0; i < size_t(count); ++i)
                    cellPainter.fill(a[i], b[i], b[i + 1], a[i + 1]);
            }
            ASSERT_EQ(together.image(), cells.image()) << "round " << round << ", depth " << int(depth);
        }
    }
}

// The runs must list exactly the inked cells of each picture column, top
// down or bottom up, for bands with fewer, as many and more rows than the
// picture has.
TEST(InkedRuns, ListTheInkedCellsOfEachColumn)
{
    const Bitmap source = testing::picture([](int x, int y) { return (x * 7 + y * 3) % 5 < 2 || x == 4; },
                                           9, 7);
    const PictureInk ink(&source);
    for (std::int64_t rows : {1, 3, 6, 7, 8, 13, 50}) {
        for (bool bottomUp : {false, true}) {
            const InkedRuns runs(ink, rows, bottomUp);
            for (std::int64_t x = -1; x <= ink.width(); ++x) {
                std::vector<bool> listed(size_t(rows), false);
                std::int64_t previousEnd = -1;
                for (const InkedRuns::Run& run : runs.of(x)) {
                    ASSERT_LT(previousEnd, run.first) << "runs apart and in order";
                    ASSERT_LT(run.first, run.end);
                    for (std::int64_t r = run.first; r < run.end; ++r)
                        listed[size_t(r)] = true;
                    previousEnd = run.end;
                }
                for (std::int64_t r = 0; r < rows; ++r) {
                    const std::int64_t m = bottomUp ? rows - 1 - r : r;
                    EXPECT_EQ(listed[size_t(r)], ink.at(x, m * ink.height() / rows))
                        << "rows " << rows << (bottomUp ? " bottom up" : "") << ", x " << x << ", r " << r;
                }
            }
        }
    }
}

} // namespace
} // namespace kalmor::band
