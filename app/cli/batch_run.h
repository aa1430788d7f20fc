#pragma once

#include <QString>

#include <cstdint>

namespace kalmor {

struct DesignDocument;
struct RenderOptions;

// A batch: one image per row of options.batch into options.outDir, rendered
// on a pool of threads, each keeping its buffers. Row r gets the seed
// seed + r, and its image, name and labels depend on nothing else, so any
// number of threads writes the same files. With options.shard K/N only the
// rows r with (r - 2) mod N + 1 == K are rendered (the header is row 1),
// each exactly as the whole batch renders it. Bad rows (of the shard) are
// told on stderr and skipped. The images are not flushed one by one: the
// folder goes to the disk once, at the end, before the labels that name
// them. The labels, when asked for, are written image by image (see
// LabelsFile). SIGINT or SIGTERM stops the batch between rows, with the
// labels of the images made. Gives the exit status: 0; 1 when the list
// cannot be used, any row failed, the labels could not be written (which
// stops the batch) or the folder could not be flushed; 128 + the signal
// when one stopped it.
int runBatch(const DesignDocument& design, const RenderOptions& options, int side, std::uint32_t seed);

} // namespace kalmor
