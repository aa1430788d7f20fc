#pragma once

#include <array>

namespace kalmor {

// The rows of the character-set boxes, in the order shown. Rows 0..18 name
// a charset code; row 19, "Other", stands for any code not listed.
inline constexpr int kOtherCharsetRow = 19;

inline constexpr std::array<const char*, kOtherCharsetRow + 1> charsetNames {
    "Default", "ANSI", "Symbol", "Macintosh", "Japanese", "Korean(Wansung)", "Korean(Johab)",
    "Simplified Chinese", "Traditional Chinese", "Greek", "Turkish", "Vietnamese", "Hebrew",
    "Arabic", "Baltic", "Cyrillic(Russian)", "Thai", "European", "OEM", "Other"};

inline constexpr std::array<int, kOtherCharsetRow> charsetCodes {
    1, 0, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 255};

// The row that shows a charset code: its row among 0..18, else "Other".
int charsetRowOf(int code);

} // namespace kalmor
