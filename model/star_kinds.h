#pragma once

#include <array>
#include <cstdint>

namespace kalmor {

// What a ring draws in place of "*": row k = 1..17 (a ring's starKind)
// gives a font and one character byte in that font's code page.
// Element 0 is unused.
inline constexpr int kStarKindCount = 17;

inline constexpr std::array<const char*, kStarKindCount + 1> starFonts {
    "", "Symbol", "Wingdings", "Arial", "Times New Roman", "Arial", "Webdings", "wingdings",
    "wingdings", "wingdings", "wingdings", "wingdings", "wingdings", "wingdings", "wingdings",
    "wingdings", "wingdings", "Webdings"};

inline constexpr std::array<std::uint8_t, kStarKindCount + 1> starChars {
    0, 0x2A, 0xAB, 0x2A, 0x2A, 0x95, 0x6E, 0x4E, 0x59, 0xA9,
    0xAA, 0xAC, 0xAD, 0xAE, 0xB2, 0xB5, 0xB6, 0x3D};

// The star table row to use for a stored starKind. A design file can carry
// any byte there; out-of-range kinds fall back to row 1 instead of reading
// past the table.
int starKindRow(int starKind);

} // namespace kalmor
