#pragma once

#include "model/design_document.h"

#include <QString>

namespace kalmor {

// What changing a stored panel control does to the design: the parse, clamp
// and store of that control's change handler. The panels call these when the
// user edits a control; reading a design file calls them to restore the
// controls, exactly as if the user had typed the stored texts.
//
// A control set to the value it already has runs no rule. A text that does
// not parse where a number is expected leaves the design as it was and gives
// false with a message naming the control's caption; the control keeps the
// text, as an edit keeps what was typed.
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
// half-typed "-" or "1,") leaves the design and the stored text as they
// were and gives false with the message; the panel reports it only when the
// user leaves the field, and then shows the stored text again.
bool tryControlText(DesignDocument& doc, ControlText id, const QString& text, QString* error);

// One click on the arrows of up-down n (+1 upper, -1 lower) for the frame
// and outline edits:
//   1..4 (frame widths): |value| + direction / 10, never below 0;
//   5 (frame picture count): the position, kept within 1..1000, taken from
//     the edit's number when it has one, moves by one and the edit shows it;
//   6..9 (outline): value + direction / 10, unclamped.
// The edit shows the result in the shortest decimal form, which runs its
// rule; lastStepValue keeps the result. Gives false with the message when
// the edit holds no number.
bool stepUpDown(DesignDocument& doc, int n, int direction, QString* error);

// "Выбрать" of the frame: frameColor and the colour panel, whose caption
// takes the complement so that it stays readable.
void setFrameColour(DesignDocument& doc, Colour colour);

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
