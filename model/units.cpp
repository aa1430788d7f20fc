#include "model/units.h"

#include "model/rounding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kalmor {

int mmtop(int extentPx, double mm, int formSizeMm)
{
    // long double matters: at form size 40, 1000 px * 0.02 mm is a hair
    // above 20 in extended precision (rounds to 1 px) but exactly 20 in
    // double (a half, rounds to 0).
    const long double px = static_cast<long double>(extentPx) * static_cast<long double>(mm)
        / static_cast<long double>(std::max(formSizeMm, 1));
    const std::int64_t rounded = roundHalfEven(px);
    return static_cast<int>(std::clamp<std::int64_t>(rounded, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int mmtopFrom(int centre, int extentPx, double mm, int formSizeMm)
{
    const std::int64_t px = std::int64_t(centre) + mmtop(extentPx, mm, formSizeMm);
    return static_cast<int>(std::clamp<std::int64_t>(px, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

double ptomm(int px, int formSizeMm)
{
    return static_cast<double>(static_cast<std::int64_t>(px) * formSizeMm) / static_cast<double>(kEditorExtentPx);
}

} // namespace kalmor
