#pragma once

// What kalmor-render tells on stderr, in one shape everywhere.

#include <QByteArray>
#include <QString>

namespace kalmor {

// One line: "kalmor-render: " and the message on one line whatever it holds.
void printErrorLine(const QString& message);

// A progress bar, "[#######.......]", filled to percent.
QByteArray progressBar(int percent);

} // namespace kalmor
