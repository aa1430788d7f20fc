/*
 * Maps a font charset code to its row in the boxes by a linear search.
 */
#include "model/charsets.h"

#include <algorithm>

namespace kalmor {

int charsetRowOf(int code)
{
    const auto it = std::find(charsetCodes.begin(), charsetCodes.end(), code);
    return it == charsetCodes.end() ? kOtherCharsetRow : int(it - charsetCodes.begin());
}

} // namespace kalmor
