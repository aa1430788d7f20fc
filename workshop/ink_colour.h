#pragma once

// The seal's ink colour, chosen on the ink sliders R, G and B (track bars 2,
// 3 and 4). setTrackBar (model/control_rules.h) stores a slider and
// recomputes inkColor; the swatch, the print markers and the status line
// follow it.

#include "model/design_document.h"

#include <QString>

namespace kalmor {

inline constexpr int kInkRedSlider = 2;
inline constexpr int kInkGreenSlider = 3;
inline constexpr int kInkBlueSlider = 4;

// What the status line says after an ink slider moved: "R: 255, G: 0, B: 0",
// from the slider positions.
QString inkStatusText(const DesignDocument& doc);

} // namespace kalmor
