#pragma once

#include <QString>

namespace kalmor {

struct SealDesign;

// The picture a fresh start puts in the centre when it finds one in the
// working directory.
inline constexpr const char* kStartupPictureName = "rusgerb.bmp";

// Reads kStartupPictureName from dir and puts its mask (threshold 128) in
// all five centre picture slots. A missing or unreadable file is not an
// error: the slots keep the built-in emblem and the function returns false.
bool applyStartupPicture(SealDesign& design, const QString& dir);

} // namespace kalmor
