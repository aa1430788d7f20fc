/*
 * Lays seals out on laser sheets: the unmirrored boxes of their cut lines go to layOutPlate, and
 * each seal's ink and cut line are then drawn on the page of its slot.
 */
#include "files/plate_pages.h"

namespace kalmor {

QSizeF cutBoxMm(const PlateSeal& seal)
{
    return sealToPage(seal.seal, false, {}).map(seal.cut).boundingRect().size();
}

PlatePages platePages(const std::vector<PlateSeal>& seals, const PlateSheet& sheet, const VectorOptions& options)
{
    std::vector<QSizeF> boxes;
    boxes.reserve(seals.size());
    for (const PlateSeal& s : seals)
        boxes.push_back(cutBoxMm(s));
    PlatePages plate;
    plate.layout = layOutPlate(boxes, sheet.sizeMm, sheet.gapMm, sheet.marginMm);
    // When the layout marks a seal as too large for the sheet, no pages are made and only the
    // layout is returned.
    if (plate.layout.tooLarge >= 0)
        return plate;
    plate.pages.resize(size_t(plate.layout.sheets));
    for (VectorPage& page : plate.pages)
        page.sizeMm = sheet.sizeMm;
    for (size_t i = 0; i < seals.size(); ++i) {
        const PlateSeal& s = seals[i];
        const PlateSlot& slot = plate.layout.places[i];
        // The cut line's box goes into the slot; the form follows it.
        const QRectF cutInForm = sealToPage(s.seal, options.mirror, {}).map(s.cut).boundingRect();
        // Offset so that the cut box's top left lands on the slot corner: a corner at (10, 10) and
        // a box starting at (-2, -3) give (12, 13).
        const QPointF formCorner = slot.corner - cutInForm.topLeft();
        VectorPage& page = plate.pages[size_t(slot.sheet)];
        for (PageShape& shape : sealShapes(s.seal, options, s.ink, formCorner))
            page.ink.push_back(std::move(shape));
        page.cuts.push_back(sealToPage(s.seal, options.mirror, formCorner).map(s.cut));
    }
    return plate;
}

} // namespace kalmor
