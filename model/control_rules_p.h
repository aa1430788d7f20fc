#pragma once

// Shared by the control rule files only.

#include "model/control_rules.h"
#include "model/value_ranges.h"

#include <cstdint>
#include <optional>

namespace kalmor::rules {

// The number in a control's text, or nullopt with the message for the user.
std::optional<double> decimalIn(const DesignDocument& doc, ControlText id, QString* error);
std::optional<std::int32_t> integerIn(const DesignDocument& doc, ControlText id, QString* error);

// Whether value, what the control's rule is about to store, lies in the
// item's range; otherwise false with a message naming the control.
bool storable(const DesignDocument& doc, ControlText id, RangedValue item, double value, QString* error);

// Ring currentLine and centre picture currentCentrePicture; the indices are
// kept within their tables whatever a scratch copy holds.
TextLineStyle& shownRing(DesignDocument& doc);
int shownCentrePicture(const DesignDocument& doc);

// Puts a bound up-down at a position within its range, and its edit shows it
// (running the edit's rule when the text changes).
bool setBoundUpDown(DesignDocument& doc, int upDown, ControlText boundEdit, std::int64_t position,
                    QString* error);

// The rules of the text controls, one per control. Controls without a rule
// (read-only edits, edits whose up-down holds the value) have none.
using TextRule = bool (*)(DesignDocument&, QString*);
TextRule ringPanelRule(ControlText id);
TextRule linesTabRule(ControlText id);
TextRule centreTabRule(ControlText id);
TextRule shapeAndFrameRule(ControlText id);

} // namespace kalmor::rules
