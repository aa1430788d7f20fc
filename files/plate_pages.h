#pragma once

// Sheets of seals for a laser: each seal at true size in its place, its cut
// line around it.

#include "files/seal_vector_export.h"
#include "render/plate_layout.h"
#include "render/vector_seal.h"

#include <vector>

namespace kalmor {

struct PlateSeal {
    VectorSeal seal;
    QPainterPath cut;  // in the seal's layout pixels, as its marks
    Colour ink = 0;
};

struct PlateSheet {
    QSizeF sizeMm;
    double gapMm = 0;
    double marginMm = 0;
};

struct PlatePages {
    std::vector<VectorPage> pages;
    PlateLayout layout;  // layout.tooLarge >= 0: no pages
};

// Seals are placed by the boxes of their cut lines, gap apart, so cut lines
// never cross; options mirror or negate every seal in its place.
PlatePages platePages(const std::vector<PlateSeal>& seals, const PlateSheet& sheet, const VectorOptions& options);

// The width and height of the seal's cut line, in millimetres.
QSizeF cutBoxMm(const PlateSeal& seal);

} // namespace kalmor
