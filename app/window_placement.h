#pragma once

#include <QList>
#include <QRect>

#include <optional>

namespace kalmor {

// A remembered window rectangle, if it lies wholly on one of the screens'
// available areas as they are now: a screen unplugged or shrunk since must
// not leave a window where nobody can reach it.
std::optional<QRect> placementOnScreens(const QRect& remembered, const QList<QRect>& screens);

// The available areas of the screens that exist now.
QList<QRect> availableScreenAreas();

} // namespace kalmor
