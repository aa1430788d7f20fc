#pragma once

#include <QString>

class QWidget;

namespace kalmor {

// The message box for input the program cannot take: a number that is not
// one, a file that does not read. The text says what is wrong.
void showInputError(QWidget* parent, const QString& message);

} // namespace kalmor
