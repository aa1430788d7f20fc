/*
 * Checks a remembered window rectangle against the screens' current available areas, which
 * availableScreenAreas collects from QGuiApplication.
 */
#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace kalmor {

std::optional<QRect> placementOnScreens(const QRect& remembered, const QList<QRect>& screens)
{
    if (!remembered.isValid())
        return std::nullopt;
    for (const QRect& screen : screens) {
        // The rectangle must fit wholly within one screen, so one that spans two screens is
        // refused.
        if (screen.contains(remembered))
            return remembered;
    }
    return std::nullopt;
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace kalmor
