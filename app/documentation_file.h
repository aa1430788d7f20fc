#pragma once

#include <QString>

namespace kalmor {

// The manual "documentation.htm" that the "Документация" command opens: the
// first of the working directory, the program's own directory, the
// installed manual (programDir/../share/doc/kalmor) and the source tree's
// manual seen from a build folder in it (programDir/../../docs) that holds
// it, as a clean absolute path; empty when none does.
QString documentationFile(const QString& workingDir, const QString& programDir);

} // namespace kalmor
