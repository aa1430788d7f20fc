#pragma once

#include <cmath>
#include <cstdint>

namespace kalmor {

// Every millimetre-to-pixel conversion rounds to the nearest integer with
// halves going to the even neighbour (2.5 -> 2, 7.5 -> 8). std::round and
// qRound send halves away from zero, so they are never used for pixels.
// Values beyond +-2^53 (absurd typed sizes, NaN) are pinned so the cast stays defined.
inline std::int64_t roundHalfEven(long double v)
{
    constexpr long double limit = 9007199254740992.0L;  // 2^53
    if (!(v > -limit))
        return v != v ? 0 : -static_cast<std::int64_t>(limit);
    if (v > limit)
        return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(std::nearbyintl(v));  // FE_TONEAREST: halves to even
}

// roundHalfEven of a double, the same integer for every double: a double
// widens to long double exactly and rounding to a whole number is exact in
// either width, so only the instruction differs, and the renderer's hot
// loops are spared the slow x87 one.
inline std::int64_t roundHalfEvenOfDouble(double v)
{
    constexpr double limit = 9007199254740992.0;  // 2^53
    if (!(v > -limit))
        return v != v ? 0 : -static_cast<std::int64_t>(limit);
    if (v > limit)
        return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(std::nearbyint(v));  // FE_TONEAREST: halves to even
}

} // namespace kalmor
