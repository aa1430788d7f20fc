/*
 * Formats the status line from the stored red, green and blue ink slider positions.
 */
#include "workshop/ink_colour.h"

namespace kalmor {

QString inkStatusText(const DesignDocument& doc)
{
    const auto& t = doc.controls.trackBars;
    return QStringLiteral("R: %1, G: %2, B: %3")
        .arg(t[kInkRedSlider])
        .arg(t[kInkGreenSlider])
        .arg(t[kInkBlueSlider]);
}

} // namespace kalmor
