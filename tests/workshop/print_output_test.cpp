#include "workshop/print_layout.h"

#include "raster/raster_surface.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

namespace kalmor {
namespace {

constexpr int kRasterDpi = 100;
constexpr double kMmPerPixel = 25.4 / kRasterDpi;

// The seal image: ink all over, so the ink's bounding box on the page is
// the seal's square.
QImage inkSquare(int side)
{
    Bitmap seal(side, side, PixelDepth::Rgb565);
    seal.fill(0);
    return seal.image();
}

struct Printed {
    QString path;
    bool ok = false;
    QString error;
};

Printed printToFile(const QTemporaryDir& dir, const SealDesign& design, int imageSide,
                    SheetMargins mode, double writerMarginMm)
{
    Printed out;
    out.path = dir.filePath(QStringLiteral("sheet.pdf"));
    QPdfWriter writer(out.path);
    writer.setResolution(600);
    writer.setPageMargins(QMarginsF(writerMarginMm, writerMarginMm, writerMarginMm, writerMarginMm),
                          QPageLayout::Millimeter);
    out.ok = printSeal(writer, inkSquare(imageSide), design, mode, &out.error);
    return out;
}

// Page size in millimetres and the ink's bounding box (left, top, right,
// bottom edges in millimetres from the page's top-left corner), read from
// the page rasterised by pdftoppm.
struct Raster {
    QSizeF pageMm;
    std::optional<QRectF> inkMm;
};

std::optional<Raster> rasterise(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return std::nullopt;
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess process;
    process.start(tool, {QStringLiteral("-r"), QString::number(kRasterDpi), QStringLiteral("-gray"),
                         QStringLiteral("-singlefile"), pdf, prefix});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return std::nullopt;
    QFile file(prefix + QStringLiteral(".pgm"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    // P5 <width> <height> <maxval>, one whitespace, then one byte a pixel.
    static const QRegularExpression header(QStringLiteral("^P5\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s"));
    const auto match = header.match(QString::fromLatin1(data.left(64)));
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    const qsizetype start = match.capturedLength(0);
    if (data.size() < start + qsizetype(width) * height)
        return std::nullopt;
    Raster raster;
    raster.pageMm = QSizeF(width * kMmPerPixel, height * kMmPerPixel);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uchar*>(data.constData() + start + qsizetype(y) * width);
        for (int x = 0; x < width; ++x) {
            if (row[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right >= 0)
        raster.inkMm = QRectF(QPointF(left * kMmPerPixel, top * kMmPerPixel),
                              QPointF((right + 1) * kMmPerPixel, (bottom + 1) * kMmPerPixel));
    return raster;
}

TEST(PrintOutput, SealLandsAtItsTrueSizeCentredOnThePlacement)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";

    struct Case {
        const char* name;
        double sheetW, sheetH;
        double x, y;  // placement, cm
        int formMm;
        int imageSide;  // pixels: the printed size must not depend on it
        SheetMargins mode;
        double writerMarginMm;
        QRectF inkMm;  // left, top, width, height
    };
    const Case cases[] = {
        {"A4 upright, full page", 21, 29.7, 10.5, 10, 40, 1000, SheetMargins::FullPage, 0, {85, 80, 40, 40}},
        {"coarse image, same size", 21, 29.7, 10.5, 10, 40, 250, SheetMargins::FullPage, 0, {85, 80, 40, 40}},
        {"A4 wide", 29.7, 21, 5, 3, 25, 500, SheetMargins::FullPage, 0, {37.5, 17.5, 25, 25}},
        // Margins do not move the placement: it counts from the sheet's corner.
        {"with margins", 21, 29.7, 10.5, 10, 40, 1000, SheetMargins::Printer, 10, {85, 80, 40, 40}},
        // A seal reaching into the margins is cut there, not shifted...
        {"cut at the margins", 21, 29.7, 0.5, 0.5, 40, 400, SheetMargins::Printer, 10, {10, 10, 15, 15}},
        // ...while a full page keeps all of it that lies on the sheet.
        {"full page corner", 21, 29.7, 0.5, 0.5, 40, 400, SheetMargins::FullPage, 10, {0, 0, 25, 25}},
        {"small custom sheet", 8, 6, 4, 3, 50, 800, SheetMargins::FullPage, 0, {15, 5, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SealDesign design;
        design.sheetWidthCm = c.sheetW;
        design.sheetHeightCm = c.sheetH;
        design.printPosXcm = c.x;
        design.printPosYcm = c.y;
        design.formSizeMm = c.formMm;
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const Printed printed = printToFile(dir, design, c.imageSide, c.mode, c.writerMarginMm);
        ASSERT_TRUE(printed.ok) << printed.error.toStdString();
        const auto raster = rasterise(printed.path);
        ASSERT_TRUE(raster.has_value()) << "pdftoppm could not read the page";
        // The page is the sheet, to the rasteriser's pixel.
        EXPECT_NEAR(raster->pageMm.width(), c.sheetW * 10, 0.3);
        EXPECT_NEAR(raster->pageMm.height(), c.sheetH * 10, 0.3);
        ASSERT_TRUE(raster->inkMm.has_value()) << "no ink on the page";
        // Half a millimetre is two raster pixels; a seal of the wrong size or
        // place is off by millimetres.
        EXPECT_NEAR(raster->inkMm->left(), c.inkMm.left(), 0.5);
        EXPECT_NEAR(raster->inkMm->top(), c.inkMm.top(), 0.5);
        EXPECT_NEAR(raster->inkMm->right(), c.inkMm.right(), 0.5);
        EXPECT_NEAR(raster->inkMm->bottom(), c.inkMm.bottom(), 0.5);
    }
}

TEST(PrintOutput, PageIsTheSheetInPoints)
{
    // The page size as a PDF viewer and the printer driver see it, read from
    // the file itself, so this runs without a rasteriser.
    struct Case {
        double sheetW, sheetH;
        double pointsW, pointsH;
    };
    const Case cases[] = {
        {21, 29.7, 595.28, 841.89},
        {29.7, 21, 841.89, 595.28},
        {10, 15, 283.46, 425.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheetW << " x " << c.sheetH);
        SealDesign design;
        design.sheetWidthCm = c.sheetW;
        design.sheetHeightCm = c.sheetH;
        QTemporaryDir dir;
        const Printed printed = printToFile(dir, design, 300, SheetMargins::FullPage, 0);
        ASSERT_TRUE(printed.ok) << printed.error.toStdString();
        QFile file(printed.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString pdf = QString::fromLatin1(file.readAll());
        static const QRegularExpression mediaBox(
            QStringLiteral("/MediaBox \\[\\s*0 0 ([\\d.]+) ([\\d.]+)\\s*\\]"));
        const auto match = mediaBox.match(pdf);
        ASSERT_TRUE(match.hasMatch());
        const bool rotated = pdf.contains(QRegularExpression(QStringLiteral("/Rotate (90|270)")));
        const double w = match.captured(rotated ? 2 : 1).toDouble();
        const double h = match.captured(rotated ? 1 : 2).toDouble();
        EXPECT_NEAR(w, c.pointsW, 0.5);
        EXPECT_NEAR(h, c.pointsH, 0.5);
    }
}

} // namespace
} // namespace kalmor
