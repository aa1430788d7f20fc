#pragma once

#include <QString>

namespace kalmor {

// The save and open commands' name rule: ".k80" is appended unless the name
// already contains ".k80" anywhere (case-sensitive, so "a.K80" gets it too
// and "a.k80.bak" is kept as it is).
QString withDesignExtension(const QString& fileName);

} // namespace kalmor
