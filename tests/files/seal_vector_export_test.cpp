// The seal written as SVG and PDF: true size, shapes only, and the same ink
// as the raster seal when drawn back at its size.

#include "support/vector_agreement.h"

#include "files/seal_vector_export.h"
#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>

namespace kalmor {
namespace {

using testing::InkMask;
using testing::inkOf;
using testing::offEdgeDifference;

// Side in pixels of every raster, SVG and PDF drawing compared here; written() lays the vector
// form out on this many steps too, so both sides share one pixel grid.
constexpr int kSide = 1000;

// Draws with the app's own preview into a fresh RGB32 bitmap of side by side pixels; any outcome
// but Drawn fails the test. The document is taken by value, so the caller's copy stays as it was.
QImage rasterSeal(DesignDocument document, int side)
{
    Bitmap image(side, side, PixelDepth::Rgb32);
    RenderState state;
    EXPECT_EQ(preview(document, state, image, true), RenderOutcome::Drawn);
    return image.image();
}

// Laid out on the raster's own pixel steps, as kalmor-render does for its --size.
QByteArray written(DesignDocument document, const QString& path, VectorFormat format,
                   VectorOptions options = {})
{
    // Forcing layoutSize to kSide makes the vector shapes fall on the same pixel steps as the
    // kSide raster, so their edges can be compared pixel for pixel.
    options.layoutSize = kSide;
    // An empty string means the write succeeded; any other text is the error and fails the test,
    // though the file is still read back.
    EXPECT_EQ(writeSealVector(document, path, format, options), QString());
    QFile file(path);
    // A file that cannot be opened gives empty bytes, which later checks such as isEmpty catch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage svgDrawn(const QByteArray& svg, int side)
{
    QSvgRenderer renderer(svg);
    QImage image(side, side, QImage::Format_RGB32);
    // The white fill stands for paper, so only what the SVG draws counts as ink for inkOf.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// The form drawn by poppler: the page is the form, so it is drawn whole at
// side pixels.
QImage pdfDrawn(const QString& pdf, int side)
{
    // With -singlefile, pdftoppm writes stem plus ".png", which is the name read back below.
    const QString stem = pdf + QStringLiteral("-page");
    QProcess tool;
    // Scaling to side pixels in both directions with antialiasing off for text and vectors gives
    // hard-edged pixels, like the raster seal's.
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-scale-to-x"), QString::number(side), QStringLiteral("-scale-to-y"),
                QString::number(side), QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-aa"),
                QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), pdf, stem});
    // A tool that cannot start, runs past a minute or exits with an error gives a null image,
    // which callers assert against.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

TEST(SealVectorExport, PdfPageHoldsTheFormAtTrueSize)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("seal.pdf"));
    written(bench::roundSeal(), pdf, VectorFormat::Pdf);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // 40 mm is 113.386 points: the page is the form, not the next whole point.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(text);
    ASSERT_TRUE(size.hasMatch()) << text.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 40 * 72 / 25.4, 0.001);
    EXPECT_NEAR(size.captured(2).toDouble(), 40 * 72 / 25.4, 0.001);
    // The form fits on a single page; the newline after the count keeps a count such as 10 or 12
    // from matching.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << text.toStdString();
}

TEST(SealVectorExport, SvgIsPathsAtTheFormSize)
{
    QTemporaryDir dir;
    const QByteArray svg =
        written(bench::referenceDesign(), dir.filePath(QStringLiteral("seal.svg")), VectorFormat::Svg);
    ASSERT_FALSE(svg.isEmpty());
    // No embedded image and no live text: every glyph must already be outline paths.
    EXPECT_FALSE(svg.contains("<image"));
    EXPECT_FALSE(svg.contains("<text"));
    // A size in millimetres with a 40-unit viewBox makes one user unit one millimetre.
    EXPECT_TRUE(svg.contains("width=\"40mm\" height=\"40mm\"")) << svg.left(600).constData();
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 40 40\""));
    EXPECT_TRUE(svg.contains("<path"));
    // An engraver burns every filled shape: white would be burnt too.
    const QRegularExpression white(QStringLiteral("fill=\"#(ffffff|fff|white)\""),
                                   QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(white.match(QString::fromUtf8(svg)).hasMatch());
}

TEST(SealVectorExport, SvgAndPdfDrawTheRasterSealsInk)
{
    QTemporaryDir dir;
    // Each agreement case is drawn three ways at kSide (raster, SVG through QSvgRenderer, PDF
    // through pdftoppm), and both vector drawings must stay under 0.005 by offEdgeDifference
    // against the raster.
    for (const testing::AgreementCase& c : testing::agreementCases()) {
        const InkMask raster = inkOf(rasterSeal(c.design(), kSide));
        // A nearly blank raster would agree with almost any output, so its ink share must exceed
        // 0.02 before the comparison means anything.
        ASSERT_GT(testing::inkShare(raster), 0.02) << c.name;

        // The same file names serve every case; each call of written() writes over the previous
        // one.
        const QByteArray svg = written(c.design(), dir.filePath(QStringLiteral("seal.svg")), VectorFormat::Svg);
        EXPECT_LT(offEdgeDifference(raster, inkOf(svgDrawn(svg, kSide))), 0.005) << c.name << " as SVG";

        const QString pdf = dir.filePath(QStringLiteral("seal.pdf"));
        written(c.design(), pdf, VectorFormat::Pdf);
        const QImage page = pdfDrawn(pdf, kSide);
        ASSERT_FALSE(page.isNull()) << "pdftoppm could not draw " << c.name;
        EXPECT_LT(offEdgeDifference(raster, inkOf(page)), 0.005) << c.name << " as PDF";
    }
}

TEST(SealVectorExport, MirrorIsTheMirroredRaster)
{
    QTemporaryDir dir;
    const DesignDocument design = bench::referenceDesign(true);
    // The expected die is the raster flipped left to right, since mirrored(true, false) flips only
    // horizontally.
    const InkMask mirrored = inkOf(rasterSeal(design, kSide).mirrored(true, false));
    VectorOptions options;
    options.mirror = true;
    const QByteArray svg =
        written(design, dir.filePath(QStringLiteral("die.svg")), VectorFormat::Svg, options);
    EXPECT_LT(offEdgeDifference(mirrored, inkOf(svgDrawn(svg, kSide))), 0.005);
}

// An inverted ring's characters are holes in its band, not white letters
// over it; the negative inks what was paper inside the outline.
TEST(SealVectorExport, HolesAndNegativeLeaveNoWhiteShape)
{
    QTemporaryDir dir;
    DesignDocument design = bench::roundSeal();
    design.design.lineStyles[1].inverted = 1;
    const QImage raster = rasterSeal(design, kSide);
    const QByteArray svg = written(design, dir.filePath(QStringLiteral("inverted.svg")), VectorFormat::Svg);
    EXPECT_LT(offEdgeDifference(inkOf(raster), inkOf(svgDrawn(svg, kSide))), 0.005);

    VectorOptions negative;
    negative.negative = true;
    const QImage swapped = svgDrawn(
        written(design, dir.filePath(QStringLiteral("negative.svg")), VectorFormat::Svg, negative), kSide);
    // Inside the outline ink and paper change places; outside stays paper.
    InkMask expected = inkOf(raster);
    // Outline radius in pixels: half the side scaled by radiusMm over half of formSizeMm; a 40 mm
    // form with a 20 mm radius gives 500 × 20 / 20 = 500, the full half side.
    const double r = kSide / 2.0 * design.design.radiusMm / (design.design.formSizeMm / 2.0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Distances are taken from each pixel's centre to the image centre, so the inside test
            // is a circle of radius r around the middle.
            const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
            const size_t i = size_t(y) * kSide + size_t(x);
            // Expected ink is the raster's paper inside the circle, and nothing outside it.
            expected.ink[i] = dx * dx + dy * dy < r * r && !expected.ink[i];
        }
    EXPECT_LT(offEdgeDifference(expected, inkOf(swapped)), 0.005);
}

// Two writings of one design are the same bytes, whenever they are made; the
// stamp of a reproducible build's SOURCE_DATE_EPOCH is the one written.
TEST(SealVectorExport, TheSameDesignGivesTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DesignDocument design = startupDocument();
    for (VectorFormat format : {VectorFormat::Svg, VectorFormat::Pdf}) {
        const QByteArray first = written(design, dir.filePath(QStringLiteral("first")), format);
        QThread::sleep(1);  // the writer's clock has moved on by a second
        const QByteArray second = written(design, dir.filePath(QStringLiteral("second")), format);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(first, second) << (format == VectorFormat::Pdf ? "PDF" : "SVG");
    }
    // 86400 seconds is one day past the epoch, which the CreationDate expected below must show
    // instead of the writer's clock.
    qputenv("SOURCE_DATE_EPOCH", "86400");
    const QByteArray dated = written(design, dir.filePath(QStringLiteral("dated.pdf")), VectorFormat::Pdf);
    // Unset at once, so later writings in the same process use their usual stamp again.
    qunsetenv("SOURCE_DATE_EPOCH");
    EXPECT_TRUE(dated.contains("/CreationDate (D:19700102000000Z)")) << dated.left(400).toStdString();
}

TEST(SealVectorExport, AFileThatCannotBeWrittenIsRefusedAndLeftAlone)
{
    QTemporaryDir dir;
    DesignDocument design = bench::roundSeal();
    // A target inside a directory that does not exist must return a message and create no file.
    EXPECT_FALSE(writeSealVector(design, dir.filePath(QStringLiteral("missing/seal.svg")),
                                 VectorFormat::Svg, {})
                     .isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/seal.svg"))));

    // A file with known content shows whether a refused write leaves an existing file untouched.
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    DesignDocument noOutline = bench::roundSeal();
    // A polyline with no segments has no outline, so the writer refuses with the message below,
    // and the old bytes must still be there.
    noOutline.design.shapeKind = ShapeKind::Polyline;
    noOutline.design.segmentCount = 0;
    EXPECT_EQ(writeSealVector(noOutline, kept, VectorFormat::Pdf, {}), QStringLiteral("Установите форму!"));
    QFile again(kept);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("old"));
}

} // namespace
} // namespace kalmor
