/*
 * Writes kalmor-render's stderr shapes: error lines with the program prefix, whitespace collapsed
 * to one line, and fixed-width progress bars.
 */
#include "app/cli/stderr_lines.h"

#include <algorithm>
#include <cstdio>

namespace kalmor {

void printErrorLine(const QString& message)
{
    std::fprintf(stderr, "kalmor-render: %s\n", message.simplified().toUtf8().constData());
}

QByteArray progressBar(int percent)
{
    constexpr int kBarWidth = 30;
    // Clamped first, so any percent gives 0 to 30 marks; 50 gives 15 hashes then 15 dots.
    const int filled = std::clamp(percent, 0, 100) * kBarWidth / 100;
    return '[' + QByteArray(filled, '#') + QByteArray(kBarWidth - filled, '.') + ']';
}

} // namespace kalmor
