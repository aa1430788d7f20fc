#pragma once

#include "model/design_document.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kalmor {

// The workshop's ranges, as its up-downs keep them and the headless
// renderer takes them: "Разрешение в пикселях", and the wear's
// "Кол-во линий" and "Допуск".
inline constexpr int kMinImageSize = 250;
inline constexpr int kMaxImageSize = 2800;
inline constexpr int kMaxWearLines = 10000;
inline constexpr int kMaxWearTolerance = 20;

// What changing a stored panel control does to the design: the parse, clamp
// and store of that control's change handler. The panels call these when the
// user edits a control; reading a design file calls them to restore the
// controls, exactly as if the user had typed the stored texts.
//
// A control set to the value it already has runs no rule. A text that does
// not parse where a number is expected, or whose number (after the rule's
// own clamp) lies outside the field's range in value_ranges.h, leaves the
// design as it was and gives false with a message naming the control's
// caption; the control keeps the text, as an edit keeps what was typed.
//
// Rules that work on the selection of a rich-text editor (font name and size)
// only keep their texts and the dependent "Размер в мм" texts here: the
// editors themselves apply them to their selection.

// The caption of a stored text control, as messages name it.
QString controlCaption(ControlText id);

// Sets a control's text and runs its rule when the text changes.
bool setControlText(DesignDocument& doc, ControlText id, const QString& text, QString* error);

// What a panel runs while the user types: the text is taken and its rule
// runs only when the rule accepts it. A text that does not parse (a
// half-typed "-" or "1,") or is out of range leaves the design and the stored text as they
// were and gives false with the message; the panel reports it only when the
// user leaves the field, and then shows the stored text again.
bool tryControlText(DesignDocument& doc, ControlText id, const QString& text, QString* error);

// One click on the arrows of up-down n (+1 upper, -1 lower) beside its
// edit. Three kinds of arrows exist:
//   widths, spacings, scales and the sheet (1..4, 10, 11, 12, 15, 16, 24,
//     29, 33..38):
//     |value| + direction / 10, never below 0;
//   coordinates (6..9, 30, 31): value + direction / 10;
//   whole numbers held by the up-down's position within its range (5, 13,
//     14, 17, 18, 19, 22, 23, 25..28, 39, 40, 41): the position, taken from
//     the edit's number when it has one, moves by one and the edit shows it.
// The edit shows the result (decimals in the shortest form), which runs its
// rule; a decimal step leaves its result in lastStepValue. Gives false with
// the message when the edit holds no number or a decimal step leaves the
// field's range (the edit then keeps its text); an up-down of another kind
// does nothing.
bool stepUpDown(DesignDocument& doc, int n, int direction, QString* error);

// The edit an up-down steps, or nullopt for up-downs without one (the ring
// and picture selectors, the star kind).
std::optional<ControlText> upDownEdit(int n);

// Colour panels: the colour, and the complement as caption colour so that
// the caption stays readable. "Выбрать" of the frame (panel 3), of the
// shown ring's underline (panel 4) and of the shown centre picture (panel 5).
void setFrameColour(DesignDocument& doc, Colour colour);
void setUnderlineColour(DesignDocument& doc, Colour colour);
void setCentrePictureColour(DesignDocument& doc, Colour colour);

// The ring selector UpDown21 (1..50, top = ring 1): currentLine := 51 -
// position and the ring panel shows that ring.
bool selectRing(DesignDocument& doc, int position, QString* error);

// The star kind up-down UpDown20 (1..17): the shown ring's star and the
// sample edit's text.
void setStarKind(DesignDocument& doc, int position);

// The picture selector UpDown32 (1..5, top = picture 1): currentCentrePicture
// := 6 - position and the centre tab shows that picture.
bool selectCentrePicture(DesignDocument& doc, int position, QString* error);

// A picture opened for the shown ring's underline: its mask becomes the
// ring's underline picture.
void setUnderlinePicture(DesignDocument& doc, Bitmap mask);

// A picture opened for the shown centre picture: the picture's colour is
// remembered as its colour at opening, and the mask becomes the picture.
void setCentrePictureMask(DesignDocument& doc, Bitmap mask);

// The threshold the "Яркость" slider gives the next opened centre picture:
// 255 - position.
std::uint8_t centrePictureThreshold(const DesignDocument& doc);

// Check box n (1..14) checked or not; its rule runs when the state changes.
void setCheckBox(DesignDocument& doc, int n, bool checked);

// Track bar n (1..4), kept within its range; the ink sliders 2..4 recompute
// inkColor when a position changes.
void setTrackBar(DesignDocument& doc, int n, int position);

// Up-down n (2..41), kept within its range where it has one. Positions are
// set without running any handler: the edits bound to them hold their own
// texts.
void setUpDown(DesignDocument& doc, int n, int position);

// "Размер формы в мм": formSizeMm, 1..200.
void setFormSizeSpin(DesignDocument& doc, int value);

// The corner / segment spin box: cornerCount; for a polyline the outline
// edits then show the selected segment. Nothing reaches the design while
// the outline kind is None (a file being read).
bool setCornerSpin(DesignDocument& doc, int value, QString* error);

// Shows ring currentLine on the ring-style panel. Setting the panel's
// controls runs their rules, so that ring's fields pass through the input
// rules (a stored width of 1500 % becomes 999).
bool showRingStyle(DesignDocument& doc, QString* error);

// Shows centre picture currentCentrePicture on the centre tab.
bool showCentrePicture(DesignDocument& doc, QString* error);

// The shape editor's redraw and adaptation to the outline kind after a
// read: a placed outline recomputes its editor sizes from the radii, a
// rubber-band end moves to the stored pointer, and the rubber band is
// released.
void refreshShapeEditor(DesignDocument& doc);

// The text the star sample edit shows for a star kind: the star's character
// byte.
QString starSampleText(int starKind);

} // namespace kalmor
