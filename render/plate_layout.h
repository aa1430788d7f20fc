#pragma once

#include <QPointF>
#include <QSizeF>

#include <vector>

namespace kalmor {

// Where a box goes: its sheet (from 0) and its top left corner there, in
// millimetres.
struct PlateSlot {
    int sheet = 0;
    QPointF corner;
};

struct PlateLayout {
    std::vector<PlateSlot> places;  // one a box, in the order given
    int sheets = 0;
    int tooLarge = -1;             // the first box that fits on no sheet, or -1
};

// Lays boxes in rows, left to right and top to bottom, gap apart inside the
// sheet's margin; a row is as tall as its tallest box. A box that does not
// fit below the last row starts a new sheet.
PlateLayout layOutPlate(const std::vector<QSizeF>& boxes, QSizeF sheet, double gap, double margin);

} // namespace kalmor
