/*
 * Star kinds 1..17 pass through; any other, such as 0, gives row 1.
 */
#include "model/star_kinds.h"

namespace kalmor {

int starKindRow(int starKind)
{
    return starKind >= 1 && starKind <= kStarKindCount ? starKind : 1;
}

} // namespace kalmor
