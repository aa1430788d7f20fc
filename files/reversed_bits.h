#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace kalmor {

// A byte with its bits in the opposite order: pixel 0 of a packed row may
// sit in the low bit, where a PNG row wants it in the high one.
inline const std::array<uchar, 256> kReversedBits = [] {
    std::array<uchar, 256> table {};
    for (int i = 0; i < 256; ++i) {
        for (int k = 0; k < 8; ++k)
            table[std::size_t(i)] |= uchar(((i >> k) & 1) << (7 - k));
    }
    return table;
}();

} // namespace kalmor
