// The up-down arrows beside the edits, and the selectors and colour panels
// that store straight into the design.

#include "model/control_rules_p.h"

#include "model/number_text.h"
#include "model/star_kinds.h"

#include <algorithm>
#include <cmath>

namespace kalmor {

namespace {

using namespace rules;

// Position steps an up-down's integer position. Signed and NonNegative step the edit's decimal by
// 0.1, and NonNegative does not go below 0.
enum class StepKind { NonNegative, Signed, Position };

// One up-down: its number, the edit it drives, and how a step changes that edit.
struct Arrows {
    int upDown;
    ControlText edit;
    StepKind kind;
};

// Up-downs 20, 21 and 32 are not listed; setStarKind, selectRing and selectCentrePicture set those
// positions directly.
const Arrows kArrows[] = {
    {1, edit(1), StepKind::NonNegative},    {2, edit(2), StepKind::NonNegative},
    {3, edit(3), StepKind::NonNegative},    {4, edit(4), StepKind::NonNegative},
    {5, edit(5), StepKind::Position},       {6, edit(6), StepKind::Signed},
    {7, edit(7), StepKind::Signed},         {8, edit(8), StepKind::Signed},
    {9, edit(9), StepKind::Signed},         {10, edit(10), StepKind::NonNegative},
    {11, labeledEdit(1), StepKind::NonNegative}, {12, labeledEdit(2), StepKind::NonNegative},
    {13, labeledEdit(3), StepKind::Position},    {14, ControlText::FontSize, StepKind::Position},
    {15, labeledEdit(5), StepKind::NonNegative}, {16, edit(11), StepKind::NonNegative},
    {17, labeledEdit(7), StepKind::Position},    {18, labeledEdit(4), StepKind::Position},
    {19, labeledEdit(6), StepKind::Position},    {22, edit(13), StepKind::Position},
    {23, ControlText::FontSizeCentre, StepKind::Position},
    {24, edit(15), StepKind::NonNegative},
    {25, labeledEdit(9), StepKind::Position},    {26, labeledEdit(10), StepKind::Position},
    {27, labeledEdit(11), StepKind::Position},   {28, labeledEdit(12), StepKind::Position},
    {29, labeledEdit(13), StepKind::NonNegative}, {30, labeledEdit(14), StepKind::Signed},
    {31, labeledEdit(15), StepKind::Signed},     {33, labeledEdit(16), StepKind::NonNegative},
    {34, labeledEdit(17), StepKind::NonNegative}, {35, labeledEdit(18), StepKind::NonNegative},
    {36, labeledEdit(19), StepKind::NonNegative}, {37, labeledEdit(20), StepKind::NonNegative},
    {38, labeledEdit(21), StepKind::NonNegative}, {39, edit(14), StepKind::Position},
    {40, edit(17), StepKind::Position},          {41, edit(18), StepKind::Position},
};

// Linear search by up-down number; nullptr when the number is not in the table.
const Arrows* arrowsOf(int n)
{
    const auto found = std::find_if(std::begin(kArrows), std::end(kArrows),
                                    [n](const Arrows& a) { return a.upDown == n; });
    return found == std::end(kArrows) ? nullptr : found;
}

} // namespace

// The edit driven by up-down n, or nullopt for an unlisted up-down.
std::optional<ControlText> upDownEdit(int n)
{
    const Arrows* arrows = arrowsOf(n);
    return arrows ? std::optional(arrows->edit) : std::nullopt;
}

// Steps up-down n by direction. An unlisted up-down is a no-op that returns true.
bool stepUpDown(DesignDocument& doc, int n, int direction, QString* error)
{
    const Arrows* arrows = arrowsOf(n);
    if (!arrows)
        return true;
    if (arrows->kind == StepKind::Position) {
        // The position follows what was typed in the edit, within its range.
        const auto typed = parseInteger(doc.controls.text(arrows->edit));
        // A typed whole number is clamped to -32768..32767 first, e.g. "40000" becomes 32767. Text
        // that is not a whole number keeps the current position.
        setUpDown(doc, n, typed ? int(std::clamp<std::int64_t>(*typed, -32768, 32767))
                                : doc.controls.upDowns[std::size_t(n)]);
        // The stepped position can be one past the 16-bit range; setBoundUpDown keeps it within
        // the up-down's range.
        return setBoundUpDown(doc, n, arrows->edit,
                              std::int64_t(doc.controls.upDowns[std::size_t(n)]) + direction, error);
    }
    const auto v = decimalIn(doc, arrows->edit, error);
    if (!v)
        return false;
    // Signed adds direction/10 to the value. NonNegative first takes the absolute value, so "-0.3"
    // stepped up gives 0.4, and stepping down from "0.05" gives max(-0.05, 0) = 0.
    const double stepped = arrows->kind == StepKind::Signed
                               ? *v + direction / 10.0
                               : std::max(std::abs(*v) + direction / 10.0, 0.0);
    // A step past the field's range is refused like a typed one: the edit
    // keeps its text.
    if (!tryControlText(doc, arrows->edit, shortestDecimal(stepped), error))
        return false;
    // The stepped value is recorded only when the edit accepted it.
    doc.design.lastStepValue = stepped;
    return true;
}

void setFrameColour(DesignDocument& doc, Colour colour)
{
    doc.design.frameColor = colour;
    // Panel 3 shows the colour, and its caption uses the complementary colour.
    doc.controls.panelColours[3] = colour;
    doc.controls.panelCaptionColours[3] = complementOf(colour);
}

void setUnderlineColour(DesignDocument& doc, Colour colour)
{
    // Writes the shown ring and panel 4, the same panel that showRingStyle refreshes.
    shownRing(doc).underlineColor = colour;
    doc.controls.panelColours[4] = colour;
    doc.controls.panelCaptionColours[4] = complementOf(colour);
}

void setCentrePictureColour(DesignDocument& doc, Colour colour)
{
    const int n = shownCentrePicture(doc);
    // The colour goes into the shown picture's slot of the flat table, and panel 5 matches what
    // showCentrePicture shows.
    doc.design.centrePictureInts[std::size_t(n + kCentreColour)] = std::int32_t(colour);
    doc.controls.panelColours[5] = colour;
    doc.controls.panelCaptionColours[5] = complementOf(colour);
}

bool selectRing(DesignDocument& doc, int position, QString* error)
{
    setUpDown(doc, 21, position);
    // The ring number counts down from the up-down's position, read back after setUpDown; for
    // example, position 50 selects ring 1.
    doc.design.currentLine = std::uint8_t(51 - doc.controls.upDowns[21]);
    return showRingStyle(doc, error);
}

void setStarKind(DesignDocument& doc, int position)
{
    setUpDown(doc, 20, position);
    // The position is read back after setUpDown, and that read-back value is what the ring stores
    // and what the sample shows.
    const int kind = doc.controls.upDowns[20];
    shownRing(doc).starKind = std::uint8_t(kind);
    doc.controls.text(labeledEdit(8)) = starSampleText(kind);
}

bool selectCentrePicture(DesignDocument& doc, int position, QString* error)
{
    setUpDown(doc, 32, position);
    // The picture index counts down from the up-down's position, e.g. position 6 gives picture 0,
    // 5 gives 1.
    doc.design.currentCentrePicture = 6 - doc.controls.upDowns[32];
    return showCentrePicture(doc, error);
}

void setUnderlinePicture(DesignDocument& doc, Bitmap mask)
{
    // The current ring number is clamped to 1..kRingCount before choosing the picture slot, and
    // the mask is moved in.
    doc.design.pictures.underlinePicture(std::clamp(int(doc.design.currentLine), 1, kRingCount)) =
        std::move(mask);
}

void setCentrePictureMask(DesignDocument& doc, Bitmap mask)
{
    SealDesign& d = doc.design;
    const int n = shownCentrePicture(doc);
    // Before the mask is replaced, the current colour slot is copied into the kCentreOpenColour
    // slot.
    d.centrePictureInts[std::size_t(n + kCentreOpenColour)] =
        d.centrePictureInts[std::size_t(n + kCentreColour)];
    d.pictures.centrePicture(n) = std::move(mask);
}

std::uint8_t centrePictureThreshold(const DesignDocument& doc)
{
    // Track bar 1 is clamped to 0..254 and inverted, so the threshold lies in 1..255, e.g. 0 gives
    // 255 and 300 gives 1.
    return std::uint8_t(255 - std::clamp(doc.controls.trackBars[1], 0, 254));
}

} // namespace kalmor
