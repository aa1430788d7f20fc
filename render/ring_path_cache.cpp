#include "render/ring_path_cache.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace kalmor {

namespace {

struct Key {
    std::uint64_t radiusX;
    std::uint64_t radiusY;
    std::uint64_t inset;
    bool operator==(const Key&) const = default;
};

struct Entry {
    Key key;
    std::shared_ptr<const RingPath> path;
};

// Enough for every ring of a design with room to spare; a small outline
// samples densely, so the samples kept are bounded too (about 6 MB).
constexpr std::size_t kMaxEntries = 64;
constexpr std::size_t kMaxSamples = std::size_t(1) << 18;

struct Cache {
    std::vector<Entry> entries;
    std::size_t samples = 0;
};

Cache& cache()
{
    static Cache kept;
    return kept;
}

} // namespace

std::shared_ptr<const RingPath> cachedEllipsePath(double radiusXMm, double radiusYMm, double inset)
{
    const Key key {std::bit_cast<std::uint64_t>(radiusXMm), std::bit_cast<std::uint64_t>(radiusYMm),
                   std::bit_cast<std::uint64_t>(inset)};
    Cache& kept = cache();
    for (const Entry& entry : kept.entries) {
        if (entry.key == key)
            return entry.path;
    }

    auto path = std::make_shared<const RingPath>(sampleEllipse(radiusXMm, radiusYMm, inset));
    const std::size_t size = path->samples.size();
    if (size > kMaxSamples)
        return path;
    // A design that keeps moving its rings only starts the cache afresh.
    if (kept.entries.size() >= kMaxEntries || kept.samples + size > kMaxSamples)
        forgetCachedEllipsePaths();
    kept.entries.push_back({key, path});
    kept.samples += size;
    return path;
}

void forgetCachedEllipsePaths()
{
    cache().entries.clear();
    cache().samples = 0;
}

} // namespace kalmor
