// Rules of the ring-style panel and of the lines tab's font controls, and the
// ring-style panel's refresh.

#include "model/control_rules_p.h"

#include "model/code_pages.h"
#include "model/number_text.h"
#include "model/star_kinds.h"

#include <algorithm>
#include <array>

namespace kalmor {

namespace {

using namespace rules;

// The box's text as design files keep it: matched, never translated.
const std::array<QString, 3> kPlacementNames {
    QStringLiteral("Снизу"), QStringLiteral("Сверху"), QStringLiteral("Посередине")};

// Matching is exact against the three names, so the stored placement is 0, 1 or 2 in the array's
// order. The error pointer is unused, and the rule always returns true.
bool placementRule(DesignDocument& doc, QString*)
{
    const auto row = std::find(kPlacementNames.begin(), kPlacementNames.end(),
                               doc.controls.text(ControlText::ComboBox1));
    // A text that names no row leaves the box without a row, stored as 0.
    shownRing(doc).placement =
        row == kPlacementNames.end() ? kPlacementBelow : std::int32_t(row - kPlacementNames.begin());
    return true;
}

// The member pointer picks the edit and the range: topIndent uses labeledEdit(1), and any other
// member uses labeledEdit(2). The value is stored unclamped into the shown ring.
template <double TextLineStyle::*field>
bool indentRule(DesignDocument& doc, QString* error)
{
    const bool top = field == &TextLineStyle::topIndent;
    const ControlText id = top ? labeledEdit(1) : labeledEdit(2);
    const auto v = decimalIn(doc, id, error);
    if (!v || !storable(doc, id, top ? RangedValue::RingTopIndent : RangedValue::RingBottomIndent, *v, error))
        return false;
    shownRing(doc).*field = *v;
    return true;
}

bool offsetRule(DesignDocument& doc, QString* error)
{
    // A whole number within the ring offset range is stored as typed into the shown ring's
    // offsetPct.
    const auto v = integerIn(doc, labeledEdit(3), error);
    if (!v || !storable(doc, labeledEdit(3), RangedValue::RingOffset, *v, error))
        return false;
    shownRing(doc).offsetPct = *v;
    return true;
}

// Percentages and counts of a ring: whole numbers, at least 1.
template <int labeledEditNumber>
bool atLeastOneRule(DesignDocument& doc, QString* error)
{
    const ControlText id = labeledEdit(labeledEditNumber);
    // 4 selects character width, 6 character height, and any other number (7 in the dispatch) the
    // underline picture count.
    const RangedValue item = labeledEditNumber == 4   ? RangedValue::RingCharWidth
                             : labeledEditNumber == 6 ? RangedValue::RingCharHeight
                                                      : RangedValue::RingPictureCount;
    const auto v = integerIn(doc, id, error);
    // Values below 1 become 1 before both the check and the store, e.g. 0 stores 1, and the edit
    // keeps its text.
    if (!v || !storable(doc, id, item, std::max(*v, 1), error))
        return false;
    TextLineStyle& ring = shownRing(doc);
    std::int32_t& field = labeledEditNumber == 4   ? ring.charWidthPct
                          : labeledEditNumber == 6 ? ring.charHeightPct
                                                   : ring.underline.count;
    field = std::max(*v, 1);
    return true;
}

bool underlineWidthRule(DesignDocument& doc, QString* error)
{
    const auto v = decimalIn(doc, labeledEdit(5), error);
    // A negative width is checked and stored as 0, e.g. "-1.5" stores 0.
    if (!v || !storable(doc, labeledEdit(5), RangedValue::RingUnderlineWidth, std::max(*v, 0.0), error))
        return false;
    shownRing(doc).underline.width = std::max(*v, 0.0);
    return true;
}

bool charSpacingRule(DesignDocument& doc, QString* error)
{
    const auto v = decimalIn(doc, edit(10), error);
    if (!v || !storable(doc, edit(10), RangedValue::RingCharSpacing, std::max(*v, 0.0), error))
        return false;
    // The spacing goes to a design-wide field, not to the shown ring.
    doc.design.charSpacing = std::max(*v, 0.0);
    return true;
}

// "Размер в мм" beside a font size: the size's whole number times mm/pt.
bool showSizeInMm(DesignDocument& doc, ControlText sizeField, ControlText mmField, double mmPerPoint,
                  QString* error)
{
    // A size that is not a whole number returns false and leaves the millimetre edit unchanged.
    const auto size = integerIn(doc, sizeField, error);
    if (!size)
        return false;
    return setControlText(doc, mmField, shortestDecimal(*size * mmPerPoint), error);
}

bool fontSizeRule(DesignDocument& doc, QString* error)
{
    // The size only reaches the selection while "Размер в мм" shows something,
    // but it must be a number either way.
    const auto size = integerIn(doc, ControlText::FontSize, error);
    if (!size)
        return false;
    // An empty "Размер в мм" edit means nothing more to update.
    if (doc.controls.text(edit(12)).isEmpty())
        return true;
    return showSizeInMm(doc, ControlText::FontSize, edit(12), doc.design.mmPerPoint, error);
}

// An empty edit(11) stores nothing and succeeds. Otherwise it follows the same order as the centre
// tab: the factor is stored, then edit(11) is rewritten with it, then the millimetre size is
// refreshed.
bool mmPerPointRule(DesignDocument& doc, QString* error)
{
    if (doc.controls.text(edit(11)).isEmpty())
        return true;
    const auto v = decimalIn(doc, edit(11), error);
    if (!v)
        return false;
    // Zero or a negative factor is replaced by 0.1 before the range check.
    const double mmPerPoint = *v > 0 ? *v : 0.1;
    if (!storable(doc, edit(11), RangedValue::RingMmPerPoint, mmPerPoint, error))
        return false;
    doc.design.mmPerPoint = mmPerPoint;
    return setControlText(doc, edit(11), shortestDecimal(doc.design.mmPerPoint), error)
           && showSizeInMm(doc, ControlText::FontSize, edit(12), doc.design.mmPerPoint, error);
}

} // namespace

namespace rules {

// Returns the rule of a ring-style panel control, or nullptr for any id that has none here.
TextRule ringPanelRule(ControlText id)
{
    if (id == ControlText::ComboBox1)
        return placementRule;
    if (id == labeledEdit(1))
        return indentRule<&TextLineStyle::topIndent>;
    if (id == labeledEdit(2))
        return indentRule<&TextLineStyle::bottomIndent>;
    if (id == labeledEdit(3))
        return offsetRule;
    if (id == labeledEdit(4))
        return atLeastOneRule<4>;
    if (id == labeledEdit(5))
        return underlineWidthRule;
    if (id == labeledEdit(6))
        return atLeastOneRule<6>;
    if (id == labeledEdit(7))
        return atLeastOneRule<7>;
    if (id == edit(10))
        return charSpacingRule;
    return nullptr;
}

// Only the font size and its mm-per-point edit have rules on the lines tab.
TextRule linesTabRule(ControlText id)
{
    if (id == ControlText::FontSize)
        return fontSizeRule;
    if (id == edit(11))
        return mmPerPointRule;
    return nullptr;
}

} // namespace rules

QString starSampleText(int starKind)
{
    // The star kind is mapped to a row of starChars, and that single byte is decoded as one
    // Windows-1251 character.
    const char byte = char(starChars[std::size_t(starKindRow(starKind))]);
    return fromWindows1251(QByteArrayView(&byte, 1));
}

// Refreshes the ring-style panel from the shown ring: checkboxes, up-downs bound to their edits,
// the placement box, the indents, the offset, underline colour panel 4 and the star sample. The
// first failing step returns false, and the controls after it keep their old state.
bool showRingStyle(DesignDocument& doc, QString* error)
{
    PanelControls& c = doc.controls;
    // Every step reads the ring afresh: the rules run by one step write it.
    auto ring = [&doc]() -> TextLineStyle& { return shownRing(doc); };
    setCheckBox(doc, 8, isFlagSet(ring().underline.perSide));
    setCheckBox(doc, 9, isFlagSet(ring().underline.uniform));
    if (!setBoundUpDown(doc, 17, labeledEdit(7), ring().underline.count, error)
        || !setControlText(doc, labeledEdit(5), shortestDecimal(ring().underline.width), error)
        || !setBoundUpDown(doc, 18, labeledEdit(4), ring().charWidthPct, error)
        || !setBoundUpDown(doc, 19, labeledEdit(6), ring().charHeightPct, error))
        return false;
    // Selecting the placement row runs no rule.
    const std::int32_t placement = ring().placement;
    // A placement outside 0..2 shows an empty box text.
    c.text(ControlText::ComboBox1) =
        placement >= 0 && placement < 3 ? kPlacementNames[std::size_t(placement)] : QString();
    if (!setControlText(doc, labeledEdit(1), shortestDecimal(ring().topIndent), error)
        || !setControlText(doc, labeledEdit(2), shortestDecimal(ring().bottomIndent), error))
        return false;
    setCheckBox(doc, 6, isFlagSet(ring().underlineOfPictures));
    setCheckBox(doc, 5, isFlagSet(ring().inverted));
    if (!setBoundUpDown(doc, 13, labeledEdit(3), ring().offsetPct, error))
        return false;
    c.panelColours[4] = ring().underlineColor;
    c.panelCaptionColours[4] = complementOf(ring().underlineColor);
    // The sample is built from the ring's stored star kind, not from the up-down's position after
    // setUpDown.
    setUpDown(doc, 20, ring().starKind);
    c.text(labeledEdit(8)) = starSampleText(ring().starKind);
    return true;
}

} // namespace kalmor
