#pragma once

#include "files/batch_rows.h"

#include <optional>

namespace kalmor {

struct RenderOptions;

// The rows of --batch, read from its file; when the file cannot be read or
// its header is unusable, says so on stderr and gives none.
std::optional<BatchTable> loadBatchList(const RenderOptions& options);

} // namespace kalmor
