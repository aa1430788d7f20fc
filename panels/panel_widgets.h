#pragma once

#include "raster/colour.h"

#include <QColor>
#include <QString>

#include <optional>

class QAbstractButton;
class QToolButton;
class QWidget;

namespace kalmor {

// Small pieces every panel builds the same way.

// A design colour (0x00BBGGRR) as Qt's colour.
QColor qColourOf(Colour colour);

// The colour dialog opened on current; nothing when cancelled.
std::optional<Colour> askColour(QWidget* parent, Colour current, const QString& title);

// A colour panel's button: filled with the stored colour, its caption in the
// stored caption colour. Desktop scheme colours, which older design files
// hold, show as the desktop draws buttons.
void showPanelColour(QAbstractButton* button, Colour fill, Colour caption);

// The picture file dialog of the panels' "Открыть"; empty when cancelled.
QString askBitmapFile(QWidget* parent, const QString& title);

// One arrow of the up-downs beside the edits: repeats while held and never
// takes the focus from the field being typed.
QToolButton* upDownArrow(Qt::ArrowType arrow, QWidget* parent);

// The keyboard's way to those arrows, which stay out of the tab order: Up
// and Down in the field click them.
void clickArrowsWithKeys(QWidget* field, QToolButton* up, QToolButton* down);

} // namespace kalmor
