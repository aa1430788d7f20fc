/*
 * Chooses the demonstration mode from the first command-line argument and the hidden check box.
 */
#include "app/demo_mode.h"

namespace kalmor {

DemoMode demoModeFor(const QStringList& arguments, bool demoBoxChecked)
{
    // With only the program name, first stays empty and matches neither word, so only the box can
    // turn playing on.
    const QString first = arguments.size() > 1 ? arguments[1] : QString();
    if (first == QLatin1String("rec"))
        return DemoMode::Record;
    if (first == QLatin1String("demo") || demoBoxChecked)
        return DemoMode::Play;
    return DemoMode::Off;
}

} // namespace kalmor
