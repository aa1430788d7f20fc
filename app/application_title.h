#pragma once

#include <QString>

namespace kalmor {

// The version shown by the main window's caption and the about window.
inline const QString kVersion = QStringLiteral("0.83");

// Names the application "Kalmor 0.83" for the task bar and message boxes
// (QGuiApplication::applicationDisplayName() reads it back).
void setApplicationTitle();

} // namespace kalmor
