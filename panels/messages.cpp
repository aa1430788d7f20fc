/*
 * Shows a warning box titled with the application's display name.
 */
#include "panels/messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace kalmor {

void showInputError(QWidget* parent, const QString& message)
{
    QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(), message);
}

} // namespace kalmor
