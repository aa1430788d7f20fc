/*
 * Turns a laid-out seal into vector pages and writes them as PDF or SVG. sealToPage scales layout
 * pixels to millimetres and sealShapes maps each mark, or the cut-out ground of a negative,
 * through that transform. writeSealVector lays out the seal, builds one page the size of the form
 * and hands it to writeVectorPages. That function writes one PDF, or one SVG file per page,
 * through replaceFile.
 */
#include "files/seal_vector_export.h"

#include "files/pdf_document.h"
#include "files/svg_document.h"
#include "files/whole_file.h"
#include "model/design_document.h"
#include "render/vector_seal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kalmor {

namespace {

QString documentTitle()
{
    //: The exported document's title: the seal (stamp), not printing.
    return QCoreApplication::translate("kalmor::SealVectorExport", "Печать");
}

} // namespace

QTransform sealToPage(const VectorSeal& seal, bool mirror, QPointF formCorner)
{
    // Example: a 40 mm form laid on 4000 pixels gives 0.01 mm a pixel; mirrored, x becomes 40 −
    // 0.01·x, so pixel 0 lands on the form's right edge and pixel 4000 on its left.
    const double mmPerPixel = seal.formSizeMm / seal.size;
    return QTransform(mirror ? -mmPerPixel : mmPerPixel, 0, 0, mmPerPixel,
                      formCorner.x() + (mirror ? seal.formSizeMm : 0), formCorner.y());
}

std::vector<PageShape> sealShapes(const VectorSeal& seal, const VectorOptions& options, Colour ink,
                                  QPointF formCorner)
{
    const QTransform toPage = sealToPage(seal, options.mirror, formCorner);
    std::vector<PageShape> shapes;
    if (options.negative) {
        // Each subtraction cuts one mark out of the outline, so the one shape left is ink wherever
        // the positive has none; it takes the ink colour, while positive marks keep their own
        // colours.
        QPainterPath ground = seal.outline;
        for (const VectorMark& mark : seal.marks)
            ground = ground.subtracted(mark.path);
        shapes.push_back({toPage.map(ground), ink});
        return shapes;
    }
    shapes.reserve(seal.marks.size());
    for (const VectorMark& mark : seal.marks)
        shapes.push_back({toPage.map(mark.path), mark.colour});
    return shapes;
}

std::optional<VectorFormat> vectorFormatOf(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return VectorFormat::Svg;
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return VectorFormat::Pdf;
    return std::nullopt;
}

QString writeSealVector(DesignDocument& document, const QString& path, VectorFormat format,
                        const VectorOptions& options)
{
    VectorSeal seal;
    const int size = options.layoutSize > 0 ? options.layoutSize : vectorLayoutSize(document.design.formSizeMm);
    const RenderOutcome outcome = layVectorSeal(document, size, seal);
    if (outcome != RenderOutcome::Drawn)
        return refusalMessage(RenderOutcome::NoOutline);
    VectorPage page;
    page.sizeMm = QSizeF(seal.formSizeMm, seal.formSizeMm);
    page.ink = sealShapes(seal, options, document.design.inkColor);
    return writeVectorPages({page}, path, format);
}

QString svgPagePath(const QString& path, int page)
{
    if (page <= 1)
        return path;
    const QFileInfo file(path);
    // completeBaseName keeps inner dots: page 2 of "dir/a.b.svg" becomes "dir/a.b-2.svg".
    const QString name = QStringLiteral("%1-%2.%3").arg(file.completeBaseName()).arg(page).arg(file.suffix());
    return file.dir().filePath(name);
}

QString writeVectorPages(const std::vector<VectorPage>& pages, const QString& path, VectorFormat format)
{
    QString reason;
    if (format == VectorFormat::Pdf)
        return replaceFile(path, pdfDocument(pages, documentTitle()), &reason) ? QString() : reason;
    // A failing page stops the loop, and the pages before it stay written.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!replaceFile(svgPagePath(path, int(i) + 1), svgDocument(pages[i], documentTitle()), &reason))
            return reason;
    }
    return {};
}

} // namespace kalmor
