#pragma once

#include "model/design_document.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QPagedPaintDevice;

namespace kalmor {

// The sheet map of the print group: a small picture of the paper sheet with
// a cross where the seal goes. Its longer side is always 97 pixels and it is
// centred in a group 121 pixels wide.
inline constexpr int kSheetMapGroupWidth = 121;
inline constexpr int kSheetMapLongSide = 97;
// The cross: a vertical and a horizontal line of 17 pixels through the point.
inline constexpr int kMarkerArm = 8;

struct SheetMapGeometry {
    QSize size;    // may be 0 wide or high for a very thin sheet
    int left = 0;  // offset from the group's left edge

    bool operator==(const SheetMapGeometry&) const = default;
};

// The map for a sheet: the shorter side scaled to the sheet's proportions
// (half pixels to even), left = (121 - width) div 2.
SheetMapGeometry sheetMapGeometry(double sheetWidthCm, double sheetHeightCm);

// The cross's two lines in map pixels: the vertical one (1 x 17) with its
// left edge at px and top at py - 8, the horizontal one (17 x 1) with its
// left at px - 8 and top at py, where px = Round(map width x X / sheet width)
// and likewise py.
struct SheetMarker {
    QPoint point;
    QRect vertical;
    QRect horizontal;
};
SheetMarker sheetMarker(QSize mapSize, const SealDesign& design);

// A click (any button released) at map pixel `at` moves the placement there,
// rounded to 0.01 cm: the X and then the Y edit take the rounded value as
// text and their rules store it (a negative one becomes 0). A point beyond
// the map's right or bottom edge is kept; only a map resize cuts it back.
// Gives false with the message when an edit's rule refuses.
bool placeOnSheetMap(DesignDocument& doc, QSize mapSize, QPoint at, QString* error);

// What follows a change of the map's pixel size: a placement beyond the
// sheet's width or height is cut back to it and its edit shows that.
bool clampPlacementToSheet(DesignDocument& doc, QString* error);

// The seal's square on the sheet in millimetres from the sheet's top-left
// corner: formSizeMm across, centred on the placement point.
QRectF sealRectOnSheetMm(const SealDesign& design);

enum class SheetMargins {
    // The device keeps its printable-area margins. The seal stays where the
    // placement puts it on the sheet; what falls into the margins is left
    // out rather than shifted or shrunk, so the print matches the design.
    Printer,
    // The page is painted to its edges (borderless printers, PDF files).
    FullPage,
};

// Prints the seal image on one page of the device: the page becomes the
// design's sheet, and the image is drawn at its true size (formSizeMm across,
// whatever its pixel count) centred on the placement point. Works on any
// paged device, so a printer and a PDF file take the same path. Gives false
// with the message for the user when the device takes no such page or
// cannot be painted on.
bool printSeal(QPagedPaintDevice& device, const QImage& seal, const SealDesign& design,
               SheetMargins margins, QString* error);

} // namespace kalmor
