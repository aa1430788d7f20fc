#include "render/plate_layout.h"

#include <algorithm>

namespace kalmor {

namespace {

// Sizes come from sums of millimetres given in decimals: a box that fits
// exactly must not be pushed to the next row by a rounding.
constexpr double kSlack = 1e-9;

} // namespace

PlateLayout layOutPlate(const std::vector<QSizeF>& boxes, QSizeF sheet, double gap, double margin)
{
    PlateLayout layout;
    const double right = sheet.width() - margin, bottom = sheet.height() - margin;
    double x = margin, y = margin, rowHeight = 0;
    int current = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const QSizeF box = boxes[i];
        if (margin + box.width() > right + kSlack || margin + box.height() > bottom + kSlack) {
            layout.tooLarge = int(i);
            layout.places.clear();
            layout.sheets = 0;
            return layout;
        }
        if (x > margin && x + box.width() > right + kSlack) {
            x = margin;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (y + box.height() > bottom + kSlack) {
            ++current;
            x = margin;
            y = margin;
            rowHeight = 0;
        }
        layout.places.push_back({current, QPointF(x, y)});
        x += box.width() + gap;
        rowHeight = std::max(rowHeight, box.height());
    }
    layout.sheets = boxes.empty() ? 0 : current + 1;
    return layout;
}

} // namespace kalmor
