// Solid ink stays solid when another program draws the vector seal: no
// light slivers between the polygons of a band of pictures, no hairlines
// where marks of one colour meet. The files are drawn by the usual readers
// (rsvg-convert, pdftoppm, both anti-aliasing) at 2000 px and set against
// our raster render of the same size, which is the truth. Below that, the
// pieces that make it so: the union of a band's cells, the pixels a shape
// covers, and the joining of touching marks.

#include "reference_design.h"

#include "files/design_file.h"
#include "files/seal_vector_export.h"
#include "model/design_document.h"
#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/raster_marks.h"
#include "render/seal_renderer.h"
#include "render/vector_edge_union.h"
#include "render/vector_footprint.h"
#include "render/vector_mark_joining.h"
#include "render/vector_marks.h"
#include "render/vector_pixel_cover.h"
#include "render/vector_seal.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace kalmor {
namespace {

constexpr int kSide = 2000;
// Visibly off: an anti-aliased seam between two shapes is far more.
constexpr int kOffBy = 20;

bool inked(QRgb p)
{
    return qRed(p) < 0xF0 || qGreen(p) < 0xF0 || qBlue(p) < 0xF0;
}

QImage rasterSeal(DesignDocument document)
{
    Bitmap image(kSide, kSide, PixelDepth::Rgb32);
    RenderState state;
    EXPECT_EQ(preview(document, state, image, true), RenderOutcome::Drawn);
    return image.image().convertToFormat(QImage::Format_RGB32);
}

// The raster with ink and paper swapped inside the outline, which the
// negative must show: the inside in the ink, every raster mark paper.
QImage negativeOf(const QImage& raster, DesignDocument document)
{
    VectorSeal seal;
    EXPECT_EQ(layVectorSeal(document, kSide, seal), RenderOutcome::Drawn);
    const Colour ink = document.design.inkColor;
    QImage swapped(kSide, kSide, QImage::Format_RGB32);
    swapped.fill(Qt::white);
    QPainter painter(&swapped);
    painter.fillPath(seal.outline, QColor(redOf(ink), greenOf(ink), blueOf(ink)));
    painter.end();
    for (int y = 0; y < kSide; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(swapped.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            if (inked(from[x]))
                to[x] = qRgb(255, 255, 255);
    }
    return swapped;
}

QImage drawnBy(const QString& program, const QStringList& arguments, const QString& png)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(120000) || tool.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

QImage svgDrawn(const QString& svg)
{
    const QString png = svg + QStringLiteral(".png");
    return drawnBy(QStringLiteral("rsvg-convert"),
                   {QStringLiteral("-w"), QString::number(kSide), QStringLiteral("-h"),
                    QString::number(kSide), QStringLiteral("-b"), QStringLiteral("white"),
                    QStringLiteral("-o"), png, svg},
                   png);
}

// The page is the form, so scaling the page to the side draws the form.
QImage pdfDrawn(const QString& pdf)
{
    const QString stem = pdf + QStringLiteral("-page");
    return drawnBy(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-scale-to-x"), QString::number(kSide), QStringLiteral("-scale-to-y"),
                    QString::number(kSide), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem},
                   stem + QStringLiteral(".png"));
}

// Pixels deep in the expected ink (the pixel and its eight neighbours
// inked) that the drawn image shows more than kOffBy grey levels lighter,
// and pixels deep in paper that it shows as much darker: seams, slivers.
int wrongInSolidAreas(const QImage& expected, const QImage& drawn)
{
    if (drawn.size() != expected.size())
        return -1;
    int wrong = 0;
    for (int y = 1; y + 1 < kSide; ++y) {
        const auto* above = reinterpret_cast<const QRgb*>(expected.constScanLine(y - 1));
        const auto* row = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* below = reinterpret_cast<const QRgb*>(expected.constScanLine(y + 1));
        const auto* seen = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 1; x + 1 < kSide; ++x) {
            const int lighter = qGray(seen[x]) - qGray(row[x]);
            const bool ink = inked(row[x]);
            if (ink ? lighter <= kOffBy : -lighter <= kOffBy)
                continue;
            bool solid = true;
            for (int dx = -1; dx <= 1 && solid; ++dx)
                solid = inked(above[x + dx]) == ink && inked(row[x + dx]) == ink
                     && inked(below[x + dx]) == ink;
            wrong += solid;
        }
    }
    return wrong;
}

DesignDocument hexagonWithoutTexts()
{
    DesignDocument document = bench::hexagonWithFrameOfPictures();
    document.upperLines = RichText();
    document.lowerLines = RichText();
    document.centreText = RichText();
    return document;
}

DesignDocument triangleInverted()
{
    DesignDocument document = startupDocument();
    QString error;
    EXPECT_TRUE(readDesignFile(QStringLiteral(KALMOR_TEST_DATA "/../../examples/triangle-inverted.k80"),
                               document, &error))
        << error.toStdString();
    return document;
}

struct SeamCase {
    const char* name;
    std::function<DesignDocument()> design;
    VectorFormat format;
    bool negative;
    int most;  // pixels allowed off in solid ink or paper
};

// With polygons per run of columns the hexagon showed 30,000 pixels off in
// rsvg (60,000 in the negative as PDF), the triangle 2,700 along the seams
// of its bands; now the hexagon without its texts shows a few dozen at most,
// where corners of marks meet. Glyphs keep a few hundred: the raster draws
// them hinted, up to a pixel off their outlines, which the vector keeps
// exact.
const SeamCase kSeamCases[] = {
    {"hexagon, frame of pictures, no texts", hexagonWithoutTexts, VectorFormat::Svg, false, 100},
    {"hexagon, frame of pictures, no texts", hexagonWithoutTexts, VectorFormat::Pdf, true, 100},
    {"hexagon, frame of pictures", bench::hexagonWithFrameOfPictures, VectorFormat::Svg, false, 1000},
    {"hexagon, frame of pictures", bench::hexagonWithFrameOfPictures, VectorFormat::Svg, true, 1000},
    {"hexagon, frame of pictures", bench::hexagonWithFrameOfPictures, VectorFormat::Pdf, false, 1000},
    {"hexagon, frame of pictures", bench::hexagonWithFrameOfPictures, VectorFormat::Pdf, true, 1000},
    {"inverted triangle", triangleInverted, VectorFormat::Svg, false, 100},
    {"inverted triangle", triangleInverted, VectorFormat::Pdf, false, 100},
};

TEST(VectorSeams, SolidInkStaysSolidInOtherReaders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SeamCase& c : kSeamCases) {
        const bool svg = c.format == VectorFormat::Svg;
        const std::string what = std::string(c.name) + (svg ? " as SVG" : " as PDF")
                               + (c.negative ? ", negative" : "");
        const QImage raster = rasterSeal(c.design());
        const QImage expected = c.negative ? negativeOf(raster, c.design()) : raster;

        const QString path = dir.filePath(svg ? QStringLiteral("seal.svg") : QStringLiteral("seal.pdf"));
        VectorOptions options;
        options.layoutSize = kSide;
        options.negative = c.negative;
        DesignDocument document = c.design();
        ASSERT_EQ(writeSealVector(document, path, c.format, options), QString()) << what;
        const QImage drawn = svg ? svgDrawn(path) : pdfDrawn(path);
        ASSERT_FALSE(drawn.isNull()) << "no reader drew " << what;

        const int wrong = wrongInSolidAreas(expected, drawn);
        EXPECT_GE(wrong, 0) << what << " is drawn at " << drawn.width() << " × " << drawn.height();
        EXPECT_LE(wrong, c.most) << what;
    }
}

// Pixel positions as lattice points.
QPolygon loop(std::initializer_list<QPoint> corners)
{
    return QPolygon(QList<QPoint>(corners));
}

QPolygon cell(int x, int y)
{
    return loop({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
}

double doubledArea(const QPolygon& polygon)
{
    double sum = 0;
    for (int i = 0, n = int(polygon.size()); i < n; ++i) {
        const QPoint a = polygon[i], b = polygon[(i + 1) % n];
        sum += double(a.x()) * b.y() - double(b.x()) * a.y();
    }
    return sum;
}

struct UnionCase {
    const char* name;
    std::vector<QPolygon> cells;
    int loops;
    int holes;
};

TEST(VectorSeams, CellsJoinAlongSharedEdgesAndNowhereElse)
{
    // ##      #.      ###
    //         .#      #.#
    //                 ###
    const UnionCase cases[] = {
        {"side by side", {cell(0, 0), cell(1, 0)}, 1, 0},
        {"corner to corner", {cell(0, 0), cell(1, 1)}, 2, 0},
        {"a ring round a gap",
         {cell(0, 0), cell(1, 0), cell(2, 0), cell(0, 1), cell(2, 1), cell(0, 2), cell(1, 2), cell(2, 2)},
         2,
         1},
    };
    for (const UnionCase& c : cases) {
        EdgeUnion joined;
        double cellArea = 0;
        for (const QPolygon& polygon : c.cells) {
            cellArea += doubledArea(polygon);
            for (int i = 0; i < polygon.size(); ++i)
                joined.addEdge(polygon[i], polygon[(i + 1) % polygon.size()]);
        }
        const std::vector<QPolygon> loops = joined.loops();
        double area = 0;
        int holes = 0;
        for (const QPolygon& l : loops) {
            area += doubledArea(l);
            holes += doubledArea(l) < 0;
        }
        EXPECT_EQ(int(loops.size()), c.loops) << c.name;
        EXPECT_EQ(holes, c.holes) << c.name;
        EXPECT_EQ(area, cellArea) << c.name;
    }
    // Straight runs along shared edges leave no corners behind.
    EdgeUnion row;
    for (int x = 0; x < 5; ++x) {
        const QPolygon polygon = cell(x, 0);
        for (int i = 0; i < 4; ++i)
            row.addEdge(polygon[i], polygon[(i + 1) % 4]);
    }
    ASSERT_EQ(row.loops().size(), 1u);
    EXPECT_EQ(row.loops()[0].size(), 4);
}

// Which pixels of a small target a path fills, sampled at pixel centres.
int pixelsFilled(const QPainterPath& path)
{
    QImage image(16, 16, QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.fillPath(path, Qt::white);
    painter.end();
    int filled = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            filled += image.pixelColor(x, y).value() != 0;
    return filled;
}

struct CoverCase {
    const char* name;
    std::vector<QPolygon> loops;
    int pixels;
};

TEST(VectorSeams, ShapesCoverTheirBoundaryPixels)
{
    const CoverCase cases[] = {
        {"a lone corner", {loop({{2, 2}})}, 1},
        {"a line of corners", {loop({{1, 2}, {4, 2}})}, 4},
        {"a square", {loop({{1, 1}, {3, 1}, {3, 3}, {1, 3}})}, 9},
        {"the same turning the other way", {loop({{1, 1}, {1, 3}, {3, 3}, {3, 1}})}, 9},
        // The corner (2, 2) turns inward: pixel (3, 3) lies a pixel off the shape.
        {"an L", {loop({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}})}, 21},
        {"a frame round a hole",
         {loop({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), loop({{1, 1}, {1, 3}, {3, 3}, {3, 1}})},
         24},
        // All of a one-pixel hole is boundary: the raster fills it.
        {"a frame round a pixel's hole",
         {loop({{0, 0}, {3, 0}, {3, 3}, {0, 3}}), loop({{1, 1}, {1, 2}, {2, 2}, {2, 1}})},
         16},
    };
    for (const CoverCase& c : cases)
        EXPECT_EQ(pixelsFilled(pixelCover(c.loops)), c.pixels) << c.name;
}

// A quadrilateral of a band of lines covers the pixels the raster fills for
// it, slanted edges included: each raster pixel at least half, each other
// pixel at most half (a pixel whose centre lies on the shape's edge is
// half covered; the raster may take it or leave it).
TEST(VectorSeams, AQuadrilateralCoversTheRastersPixels)
{
    const std::array<QPoint, 4> quads[] = {
        {QPoint(2, 3), QPoint(40, 3), QPoint(40, 9), QPoint(2, 9)},
        {QPoint(3, 2), QPoint(45, 20), QPoint(41, 29), QPoint(1, 10)},
        {QPoint(10, 2), QPoint(30, 5), QPoint(28, 40), QPoint(5, 30)},
        {QPoint(4, 4), QPoint(44, 24), QPoint(44, 25), QPoint(4, 5)},
    };
    for (const auto& corners : quads) {
        Bitmap raster(48, 48, PixelDepth::Rgb32);
        raster.image().fill(Qt::white);
        RasterMarks(raster).quadrilateral(corners, 0);
        VectorMarks vector(QSize(48, 48));
        vector.quadrilateral(corners, 0);
        QImage coverage(48, 48, QImage::Format_Grayscale8);
        coverage.fill(0);
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(vector.marks().at(0).path, Qt::white);
        painter.end();
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const int covered = qGray(coverage.pixel(x, y));
                wrong += inked(raster.image().pixel(x, y)) ? covered < 112 : covered > 143;
            }
        EXPECT_EQ(wrong, 0) << "quadrilateral to (" << corners[1].x() << ", " << corners[1].y() << ")";
    }
}

struct JoinCase {
    const char* name;
    std::vector<VectorMark> marks;
    std::vector<Colour> joined;  // the colours of the marks left, in order
};

QPainterPath square(double x, double y, double side)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(QRectF(x, y, side, side));
    return path;
}

TEST(VectorSeams, MarksOfOneColourThatTouchAreJoinedWhereNothingLiesBetween)
{
    const Colour black = rgb(0, 0, 0), red = rgb(200, 0, 0);
    const JoinCase cases[] = {
        {"touching", {{square(10, 10, 20), black}, {square(30, 10, 20), black}}, {black}},
        {"far apart", {{square(10, 10, 20), black}, {square(150, 150, 20), black}}, {black, black}},
        {"another colour laid over both between them",
         {{square(10, 10, 20), black}, {square(20, 5, 20), red}, {square(30, 10, 20), black}},
         {black, red, black}},
        {"another colour laid between, clear of them",
         {{square(10, 10, 20), black}, {square(150, 150, 20), red}, {square(30, 10, 20), black}},
         {black, red}},
        {"a third one bridging two",
         {{square(10, 10, 20), black}, {square(50, 10, 20), black}, {square(30, 10, 20), black}},
         {black}},
    };
    for (const JoinCase& c : cases) {
        std::vector<Footprint> footprints;
        for (const VectorMark& mark : c.marks)
            footprints.emplace_back(mark.path, QSize(200, 200));
        std::vector<Colour> colours;
        for (const VectorMark& mark : joinTouchingMarks(c.marks, footprints))
            colours.push_back(mark.colour);
        EXPECT_EQ(colours, c.joined) << c.name;
    }
}

// Joined paths fill by the winding rule; a ring filled by the even-odd rule,
// its hole turning the same way as its outline, keeps its hole.
TEST(VectorSeams, AJoinedRingKeepsItsHole)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(50, 50), 30, 30);
    ring.addEllipse(QPointF(50, 50), 15, 15);
    const std::vector<VectorMark> marks {{ring, 0}, {square(78, 40, 20), 0}};
    std::vector<Footprint> footprints;
    for (const VectorMark& mark : marks)
        footprints.emplace_back(mark.path, QSize(200, 200));
    const std::vector<VectorMark> joined = joinTouchingMarks(marks, footprints);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].path.fillRule(), Qt::WindingFill);
    EXPECT_FALSE(joined[0].path.contains(QPointF(50, 50)));
    EXPECT_TRUE(joined[0].path.contains(QPointF(50, 28)));
    EXPECT_TRUE(joined[0].path.contains(QPointF(90, 50)));
}

} // namespace
} // namespace kalmor
