#include "files/seal_vector_export.h"

#include "files/whole_file.h"
#include "model/design_document.h"
#include "render/vector_seal.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace kalmor {

namespace {

// The SVG's user unit is the millimetre. QSvgGenerator states the size as
// pixels over dots per inch, so 5 pixels a millimetre at 127 dpi give the
// form size in millimetres exactly.
constexpr int kSvgPixelsPerMm = 5;
constexpr int kSvgDotsPerInch = 127;
constexpr int kPdfDotsPerInch = 1200;
constexpr double kPointsPerMm = 72 / 25.4;

QColor colourOf(Colour c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// The marks of the seal as they go on the page: one colour a shape, or for
// a negative the inside of the outline with every mark cut out, in the ink.
std::vector<VectorMark> pageMarks(const VectorSeal& seal, const VectorOptions& options, Colour ink)
{
    if (!options.negative)
        return seal.marks;
    QPainterPath ground = seal.outline;
    for (const VectorMark& mark : seal.marks)
        ground = ground.subtracted(mark.path);
    return {{ground, ink}};
}

// Paints the seal with the painter's unit being the millimetre.
void paintSeal(QPainter& painter, const VectorSeal& seal, const VectorOptions& options, Colour ink)
{
    painter.setPen(Qt::NoPen);
    if (options.mirror) {
        painter.translate(seal.formSizeMm, 0);
        painter.scale(-1, 1);
    }
    const double mmPerPixel = seal.formSizeMm / seal.size;
    painter.scale(mmPerPixel, mmPerPixel);
    for (const VectorMark& mark : pageMarks(seal, options, ink))
        painter.fillPath(mark.path, colourOf(mark.colour));
}

QByteArray svgOf(const VectorSeal& seal, const VectorOptions& options, Colour ink)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    const int side = int(seal.formSizeMm) * kSvgPixelsPerMm;
    svg.setSize(QSize(side, side));
    svg.setResolution(kSvgDotsPerInch);
    svg.setViewBox(QRectF(0, 0, seal.formSizeMm, seal.formSizeMm));
    //: The exported document's title: the seal (stamp), not printing.
    svg.setTitle(QCoreApplication::translate("kalmor::SealVectorExport", "Печать"));
    QPainter painter(&svg);
    paintSeal(painter, seal, options, ink);
    painter.end();
    return buffer.data();
}

// The same design gives the same bytes: the PDF writer stamps the time of
// writing, which is put back to SOURCE_DATE_EPOCH when that is set, else to
// the start of the epoch. The stamp keeps its length and its time zone, so
// the file's offsets hold.
void fixCreationDate(QByteArray& pdf)
{
    static const QByteArray key = QByteArrayLiteral("/CreationDate (D:");
    constexpr int kDigits = 14;  // yyyyMMddhhmmss
    const qsizetype at = pdf.indexOf(key);
    if (at < 0 || at + key.size() + kDigits >= pdf.size())
        return;
    const qsizetype digits = at + key.size();
    int offsetSeconds = 0;  // 'Z', or +hh'mm' / -hh'mm'
    const char sign = pdf.at(digits + kDigits);
    if (sign == '+' || sign == '-') {
        const QByteArray zone = pdf.mid(digits + kDigits + 1, 5);
        offsetSeconds = (zone.left(2).toInt() * 60 + zone.mid(3, 2).toInt()) * 60 * (sign == '-' ? -1 : 1);
    } else if (sign != 'Z') {
        return;
    }
    bool given = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&given);
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(given && epoch >= 0 ? epoch : 0, Qt::UTC)
                                .addSecs(offsetSeconds);
    const QByteArray text = stamp.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    if (text.size() == kDigits)
        pdf.replace(digits, kDigits, text);
}

QByteArray pdfOf(const VectorSeal& seal, const VectorOptions& options, Colour ink)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    const int pagePoints = int(std::ceil(seal.formSizeMm * kPointsPerMm - 1e-9));
    pdf.setPageSize(QPageSize(QSize(pagePoints, pagePoints), QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(kPdfDotsPerInch);
    //: The exported document's title: the seal (stamp), not printing.
    pdf.setTitle(QCoreApplication::translate("kalmor::SealVectorExport", "Печать"));
    QPainter painter(&pdf);
    painter.scale(kPdfDotsPerInch / 25.4, kPdfDotsPerInch / 25.4);
    const double margin = (pagePoints / kPointsPerMm - seal.formSizeMm) / 2;
    painter.translate(margin, margin);
    paintSeal(painter, seal, options, ink);
    painter.end();
    QByteArray bytes = buffer.data();
    fixCreationDate(bytes);
    return bytes;
}

} // namespace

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
    const Colour ink = document.design.inkColor;
    const QByteArray bytes = format == VectorFormat::Svg ? svgOf(seal, options, ink) : pdfOf(seal, options, ink);
    QString reason;
    if (!replaceFile(path, bytes, &reason))
        return reason;
    return {};
}

} // namespace kalmor
