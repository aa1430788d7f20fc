#pragma once

#include <QString>

#include <cstdint>

namespace kalmor {

struct DesignDocument;
struct RenderOptions;

// A batch: one image per row of options.batch into options.outDir, rendered
// on a pool of threads, each keeping its buffers. Row r gets the seed
// seed + r, and its image and labels depend on nothing else, so any number
// of threads writes the same files. Bad rows are told on stderr and
// skipped. Gives the exit status: 0, or 1 when the list cannot be used or
// any row failed.
int runBatch(const DesignDocument& design, const RenderOptions& options, int side, std::uint32_t seed);

} // namespace kalmor
