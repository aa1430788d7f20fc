#include "app/application_title.h"

#include <QGuiApplication>

namespace kalmor {

void setApplicationTitle()
{
    // Set as the application name rather than the display name: on X11 and
    // Wayland Qt appends a display name to every window caption, which would
    // turn the main window's "Kalmor 0.83 Plus" into "Kalmor 0.83 Plus — Kalmor 0.83".
    // applicationDisplayName() falls back to the application name.
    QGuiApplication::setApplicationName(QStringLiteral("Kalmor ") + kVersion);
}

} // namespace kalmor
