#pragma once

#include "language/ui_language.h"

#include <QString>

namespace kalmor {

// The manual "documentation.htm" that the "Документация" command opens: the
// first of the working directory, the program's own directory, the
// installed manual (programDir/../share/doc/kalmor) and the source tree's
// manual seen from a build folder in it (programDir/../../docs) that holds
// it, as a clean absolute path; empty when none does. In English the
// English manual "documentation.en.htm" is looked for first, the same way.
QString documentationFile(const QString& workingDir, const QString& programDir,
                          UiLanguage language = UiLanguage::Russian);

} // namespace kalmor
