#include "workshop/print_layout.h"

#include "model/control_rules.h"
#include "model/number_text.h"
#include "model/rounding.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace kalmor {

namespace {

constexpr double kMmPerInch = 25.4;

int mapSide(double shorter, double longer)
{
    return int(roundHalfEven(kSheetMapLongSide * shorter / longer));
}

// Map pixel to sheet centimetres. The last pixel of the map stands for the
// sheet's far edge, so the scale runs over (side - 1) pixels; a map one
// pixel (or no pixel) across has no such run and counts every pixel as one
// sheet length, which keeps its only pixel at the sheet's near edge.
double pixelToCm(int pixel, int side, double sheetCm)
{
    return pixel * sheetCm / std::max(side - 1, 1);
}

int cmToPixel(double cm, int side, double sheetCm)
{
    if (!(sheetCm > 0))
        return 0;
    return int(roundHalfEven(side * cm / sheetCm));
}

bool showPlacement(DesignDocument& doc, int labeledEditNumber, double cm, QString* error)
{
    return setControlText(doc, labeledEdit(labeledEditNumber), shortestDecimal(cm), error);
}

} // namespace

SheetMapGeometry sheetMapGeometry(double sheetWidthCm, double sheetHeightCm)
{
    SheetMapGeometry map;
    if (sheetWidthCm >= sheetHeightCm)
        map.size = QSize(kSheetMapLongSide, sheetWidthCm > 0 ? mapSide(sheetHeightCm, sheetWidthCm) : kSheetMapLongSide);
    else
        map.size = QSize(mapSide(sheetWidthCm, sheetHeightCm), kSheetMapLongSide);
    map.left = (kSheetMapGroupWidth - map.size.width()) / 2;
    return map;
}

SheetMarker sheetMarker(QSize mapSize, const SealDesign& design)
{
    SheetMarker marker;
    marker.point = QPoint(cmToPixel(design.printPosXcm, mapSize.width(), design.sheetWidthCm),
                          cmToPixel(design.printPosYcm, mapSize.height(), design.sheetHeightCm));
    const int length = 2 * kMarkerArm + 1;
    marker.vertical = QRect(marker.point.x(), marker.point.y() - kMarkerArm, 1, length);
    marker.horizontal = QRect(marker.point.x() - kMarkerArm, marker.point.y(), length, 1);
    return marker;
}

bool placeOnSheetMap(DesignDocument& doc, QSize mapSize, QPoint at, QString* error)
{
    const SealDesign& d = doc.design;
    const double x = pixelToCm(at.x(), mapSize.width(), d.sheetWidthCm);
    const double y = pixelToCm(at.y(), mapSize.height(), d.sheetHeightCm);
    // The edits' rules parse the rounded texts back, so the placement itself
    // ends up on whole hundredths of a centimetre.
    return showPlacement(doc, 20, double(roundHalfEven(100.0L * x)) / 100.0, error)
           && showPlacement(doc, 21, double(roundHalfEven(100.0L * y)) / 100.0, error);
}

bool clampPlacementToSheet(DesignDocument& doc, QString* error)
{
    SealDesign& d = doc.design;
    if (d.printPosXcm > d.sheetWidthCm) {
        d.printPosXcm = d.sheetWidthCm;
        if (!showPlacement(doc, 20, d.printPosXcm, error))
            return false;
    }
    if (d.printPosYcm > d.sheetHeightCm) {
        d.printPosYcm = d.sheetHeightCm;
        if (!showPlacement(doc, 21, d.printPosYcm, error))
            return false;
    }
    return true;
}

QRectF sealRectOnSheetMm(const SealDesign& design)
{
    const double side = design.formSizeMm;
    return QRectF(design.printPosXcm * 10.0 - side / 2, design.printPosYcm * 10.0 - side / 2, side, side);
}

bool printSeal(QPagedPaintDevice& device, const QImage& seal, const SealDesign& design,
               SheetMargins margins, QString* error)
{
    const double widthMm = design.sheetWidthCm * 10.0;
    const double heightMm = design.sheetHeightCm * 10.0;
    if (!(widthMm > 0 && heightMm > 0)) {
        if (error)
            *error = QCoreApplication::translate("kalmor::PrintLayout", "Размер листа должен быть больше нуля.");
        return false;
    }
    // A wide sheet goes as a landscape page of the upright size, the form
    // drivers and PDF viewers know, rather than as an odd upright size.
    const bool landscape = widthMm > heightMm;
    const QPageSize pageSize(QSizeF(std::min(widthMm, heightMm), std::max(widthMm, heightMm)),
                             QPageSize::Millimeter, QString(), QPageSize::ExactMatch);

    QPageLayout layout = device.pageLayout();
    layout.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    layout.setMode(margins == SheetMargins::FullPage ? QPageLayout::FullPageMode
                                                     : QPageLayout::StandardMode);
    const QMarginsF printerMargins = layout.margins();
    layout.setPageSize(pageSize);
    layout.setMargins(printerMargins);
    if (!device.setPageLayout(layout)) {
        // Margins wider than a small sheet: the sheet still prints, edge to edge.
        layout.setMargins(QMarginsF());
        if (!device.setPageLayout(layout)) {
            if (error)
                *error = QCoreApplication::translate("kalmor::PrintLayout", "Принтер не принимает лист %1 × %2 см.")
                             .arg(shortestDecimal(design.sheetWidthCm), shortestDecimal(design.sheetHeightCm));
            return false;
        }
    }

    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QCoreApplication::translate("kalmor::PrintLayout", "Не удалось начать печать.");
        return false;
    }
    // The painter's origin is the corner of the printable area; the placement
    // counts from the sheet's corner, so the margin is taken back off.
    const QPageLayout used = device.pageLayout();
    const double pixelsPerMm = device.logicalDpiX() / kMmPerInch;
    const double pixelsPerMmY = device.logicalDpiY() / kMmPerInch;
    const QRectF paintMm = used.paintRect(QPageLayout::Millimeter);
    const QRectF sealMm = sealRectOnSheetMm(design).translated(-paintMm.topLeft());
    const QRectF target(sealMm.x() * pixelsPerMm, sealMm.y() * pixelsPerMmY,
                        sealMm.width() * pixelsPerMm, sealMm.height() * pixelsPerMmY);
    if (margins == SheetMargins::Printer)
        painter.setClipRect(QRectF(0, 0, paintMm.width() * pixelsPerMm, paintMm.height() * pixelsPerMmY));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, seal);
    if (!painter.end()) {
        if (error)
            *error = QCoreApplication::translate("kalmor::PrintLayout", "Печать не завершилась.");
        return false;
    }
    return true;
}

} // namespace kalmor
