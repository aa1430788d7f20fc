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
// skipped. The labels, when asked for, are written image by image (see
// LabelsFile). SIGINT or SIGTERM stops the batch between rows, with the
// labels of the images made. Gives the exit status: 0; 1 when the list
// cannot be used, any row failed or the labels could not be written (which
// stops the batch); 128 + the signal when one stopped it.
int runBatch(const DesignDocument& design, const RenderOptions& options, int side, std::uint32_t seed);

} // namespace kalmor
