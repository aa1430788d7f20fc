#pragma once

#include <QString>

namespace kalmor {

// The system's own words for an errno value: Russian when the system has
// them, otherwise the C text ("No space left on device").
QString systemErrorText(int errnum);

// Why a file operation failed, from Qt's error text and the errno taken right
// after the failing call. Qt has no words for some failures (a write cut
// short by a full disk reads "Unknown error"); the errno then speaks instead.
QString fileErrorText(const QString& qtText, int savedErrno);

} // namespace kalmor
