// Rules of the centre tab and of the print placement, and the centre tab's
// refresh.

#include "model/control_rules_p.h"

#include "model/number_text.h"

#include <algorithm>

namespace kalmor {

namespace {

using namespace rules;

// Reads the centre font size as a whole number and shows its size in millimetres in edit(16);
// nothing is stored in the design. A text that is not a whole number returns false with the
// message and leaves edit(16) as it was.
bool centreSizeRule(DesignDocument& doc, QString* error)
{
    const auto size = integerIn(doc, ControlText::FontSizeCentre, error);
    if (!size)
        return false;
    // The product is the integer size times the stored factor, e.g. size 12 with 0.35 mm/pt shows
    // "4.2".
    return setControlText(doc, edit(16), shortestDecimal(*size * doc.design.centreMmPerPoint), error);
}

// Stores the centre mm-per-point factor typed in edit(15), then rewrites edit(15) and refreshes
// the millimetre display in edit(16). The design is written first, so the display is computed with
// the new factor.
bool centreMmPerPointRule(DesignDocument& doc, QString* error)
{
    const auto v = decimalIn(doc, edit(15), error);
    if (!v)
        return false;
    // Zero or a negative factor is replaced by 0.1, e.g. "-2" stores 0.1; the range check applies
    // to that replacement.
    const double mmPerPoint = *v > 0 ? *v : 0.1;
    if (!storable(doc, edit(15), RangedValue::CentreMmPerPoint, mmPerPoint, error))
        return false;
    doc.design.centreMmPerPoint = mmPerPoint;
    // The edit then shows the stored value, so a typed "-2" becomes "0.1".
    if (!setControlText(doc, edit(15), shortestDecimal(doc.design.centreMmPerPoint), error))
        return false;
    // If the centre font size is not a whole number this returns false, but the factor has already
    // been stored and edit(15) rewritten.
    const auto size = integerIn(doc, ControlText::FontSizeCentre, error);
    return size
           && setControlText(doc, edit(16), shortestDecimal(*size * doc.design.centreMmPerPoint),
                             error);
}

// Returns a reference to the design's integer that a centre edit writes: labeledEdit(9) and (10)
// are the character percentages, and labeledEdit(11) selects the shown picture's width. Any other
// id gives the shown picture's height.
std::int32_t& centreIntField(DesignDocument& doc, ControlText id)
{
    SealDesign& d = doc.design;
    if (id == labeledEdit(9))
        return d.centreCharWidthPct;
    if (id == labeledEdit(10))
        return d.centreCharHeightPct;
    const int n = shownCentrePicture(doc);
    // The picture table is flat, so the slot is the shown picture's index n plus the field's
    // offset constant.
    return d.centrePictureInts[std::size_t(n + (id == labeledEdit(11) ? kCentreWidthPct : kCentreHeightPct))];
}

// Character percentages: at least 1; the edit keeps what was typed.
template <int labeledEditNumber>
bool centrePercentRule(DesignDocument& doc, QString* error)
{
    const ControlText id = labeledEdit(labeledEditNumber);
    // Template number 9 checks against the width range; any other number checks against the height
    // range.
    const RangedValue item = labeledEditNumber == 9 ? RangedValue::CentreCharWidth : RangedValue::CentreCharHeight;
    const auto v = integerIn(doc, id, error);
    // The lower bound of 1 is applied before the range check, so a typed 0 or -5 is checked and
    // stored as 1.
    if (!v || !storable(doc, id, item, std::max(*v, 1), error))
        return false;
    centreIntField(doc, id) = std::max(*v, 1);
    return true;
}

// Picture width and height in %: not limited.
template <int labeledEditNumber>
bool pictureSizeRule(DesignDocument& doc, QString* error)
{
    const ControlText id = labeledEdit(labeledEditNumber);
    const RangedValue item =
        labeledEditNumber == 11 ? RangedValue::CentrePictureWidth : RangedValue::CentrePictureHeight;
    // No clamping: the typed whole number is stored as it is, once it lies within the item's
    // range.
    const auto v = integerIn(doc, id, error);
    if (!v || !storable(doc, id, item, *v, error))
        return false;
    centreIntField(doc, id) = *v;
    return true;
}

// Stores a decimal offset of the shown centre picture: labeledEdit(15) is horizontal and any other
// number is vertical. The value is stored as typed, within its range, and the edit is not
// rewritten.
template <int labeledEditNumber>
bool pictureOffsetRule(DesignDocument& doc, QString* error)
{
    const ControlText id = labeledEdit(labeledEditNumber);
    const bool horizontal = labeledEditNumber == 15;
    const auto v = decimalIn(doc, id, error);
    if (!v
        || !storable(doc, id, horizontal ? RangedValue::CentrePictureX : RangedValue::CentrePictureY, *v,
                     error))
        return false;
    const int n = shownCentrePicture(doc);
    const int index = n + (horizontal ? kCentreOffsetX : kCentreOffsetY);
    doc.design.centrePictureOffset[std::size_t(index)] = *v;
    return true;
}

// Pairs a double member of SealDesign with the range that checks it, so one template can serve
// several edits.
struct RewrittenField {
    double SealDesign::*field;
    RangedValue item;
};

// Maps a labeled edit number to its field and range; 21 and any unlisted number fall to the print
// Y position.
RewrittenField rewrittenField(int labeledEditNumber)
{
    switch (labeledEditNumber) {
    case 13: return {&SealDesign::outlineLineWidth, RangedValue::OutlineLineWidth};
    case 16: return {&SealDesign::centreCharSpacing, RangedValue::CentreCharSpacing};
    case 17: return {&SealDesign::centreLineSpacing, RangedValue::CentreLineSpacing};
    case 18: return {&SealDesign::sheetWidthCm, RangedValue::SheetWidth};
    case 19: return {&SealDesign::sheetHeightCm, RangedValue::SheetHeight};
    case 20: return {&SealDesign::printPosXcm, RangedValue::PrintX};
    default: return {&SealDesign::printPosYcm, RangedValue::PrintY};
    }
}

// Widths, spacings, sheet size and placement: clamped from below, and the
// edit shows the stored value.
template <int labeledEditNumber, int lowest>
bool rewrittenDecimalRule(DesignDocument& doc, QString* error)
{
    // lowest is the template's lower bound, 0 or 1 in the dispatch below.
    const ControlText id = labeledEdit(labeledEditNumber);
    const RewrittenField target = rewrittenField(labeledEditNumber);
    const auto v = decimalIn(doc, id, error);
    // The clamped value is what gets range-checked and stored. For example, a sheet width typed as
    // "0.5" with lowest 1 is stored as 1.
    if (!v || !storable(doc, id, target.item, std::max(*v, double(lowest)), error))
        return false;
    double& field = doc.design.*target.field;
    field = std::max(*v, double(lowest));
    // The edit is rewritten after the field is stored, so "0.5" becomes "1". If the rewrite fails,
    // the design keeps the new value.
    return setControlText(doc, id, shortestDecimal(field), error);
}

} // namespace

namespace rules {

// Returns the rule of a centre-tab or print-placement control, or nullptr for any id that has none
// here.
TextRule centreTabRule(ControlText id)
{
    if (id == ControlText::FontSizeCentre)
        return centreSizeRule;
    if (id == edit(15))
        return centreMmPerPointRule;
    if (id == labeledEdit(9))
        return centrePercentRule<9>;
    if (id == labeledEdit(10))
        return centrePercentRule<10>;
    if (id == labeledEdit(11))
        return pictureSizeRule<11>;
    if (id == labeledEdit(12))
        return pictureSizeRule<12>;
    if (id == labeledEdit(13))
        return rewrittenDecimalRule<13, 0>;
    if (id == labeledEdit(14))
        return pictureOffsetRule<14>;
    if (id == labeledEdit(15))
        return pictureOffsetRule<15>;
    if (id == labeledEdit(16))
        return rewrittenDecimalRule<16, 0>;
    if (id == labeledEdit(17))
        return rewrittenDecimalRule<17, 0>;
    // Sheet width and height are the only rewritten fields floored at 1; the others are floored at
    // 0.
    if (id == labeledEdit(18))
        return rewrittenDecimalRule<18, 1>;
    if (id == labeledEdit(19))
        return rewrittenDecimalRule<19, 1>;
    if (id == labeledEdit(20))
        return rewrittenDecimalRule<20, 0>;
    if (id == labeledEdit(21))
        return rewrittenDecimalRule<21, 0>;
    return nullptr;
}

} // namespace rules

// Refreshes the centre-picture controls from the picture chosen by shownCentrePicture: two
// checkboxes, colour panel 5 with its complementary caption, then four edits. The edits are set in
// the order shown and stop at the first failure. Controls set before a failure keep their new
// state.
bool showCentrePicture(DesignDocument& doc, QString* error)
{
    const int n = shownCentrePicture(doc);
    const SealDesign& d = doc.design;
    setCheckBox(doc, 12, isFlagSet(d.centrePictureEnabled[n]));
    const Colour colour = Colour(d.centrePictureInts[std::size_t(n + kCentreColour)]);
    doc.controls.panelColours[5] = colour;
    doc.controls.panelCaptionColours[5] = complementOf(colour);
    setCheckBox(doc, 13, isFlagSet(d.centrePictureAutoSize[n]));
    return setControlText(doc, labeledEdit(11),
                          integerText(d.centrePictureInts[std::size_t(n + kCentreWidthPct)]), error)
           && setControlText(doc, labeledEdit(12),
                             integerText(d.centrePictureInts[std::size_t(n + kCentreHeightPct)]), error)
           && setControlText(doc, labeledEdit(15),
                             shortestDecimal(d.centrePictureOffset[std::size_t(n + kCentreOffsetX)]), error)
           && setControlText(doc, labeledEdit(14),
                             shortestDecimal(d.centrePictureOffset[std::size_t(n + kCentreOffsetY)]), error);
}

} // namespace kalmor
