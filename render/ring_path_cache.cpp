#include "render/ring_path_cache.h"

#include <bit>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace kalmor {

namespace {

// What kind of path, then every value it is sampled from, as bits.
using Key = std::vector<std::uint64_t>;

enum class PathKind : std::uint64_t { Ellipse, Outline, Side };

struct Entry {
    Key key;
    std::shared_ptr<const RingPath> path;
};

// Enough for every ring of a design with room to spare; a small outline
// samples densely, so the samples kept are bounded too (about 6 MB).
constexpr std::size_t kMaxEntries = 64;
constexpr std::size_t kMaxSamples = std::size_t(1) << 18;

// Renders on several threads share it. A warm cache is only read, under a
// shared lock; sampling runs outside any lock, so two threads may sample
// one path at once and the second keeps the first's.
struct Cache {
    std::shared_mutex mutex;
    std::vector<Entry> entries;
    std::size_t samples = 0;

    std::shared_ptr<const RingPath> find(const Key& key) const
    {
        for (const Entry& entry : entries) {
            if (entry.key == key)
                return entry.path;
        }
        return nullptr;
    }

    void forget()
    {
        entries.clear();
        samples = 0;
    }
};

Cache& cache()
{
    static Cache kept;
    return kept;
}

// The key being asked for, built in a buffer each thread reuses, so that
// asking allocates nothing.
Key& keyBuffer(PathKind kind)
{
    thread_local Key key;
    key.assign(1, std::uint64_t(kind));
    return key;
}

void addBits(Key& key, double v)
{
    key.push_back(std::bit_cast<std::uint64_t>(v));
}

void addSide(Key& key, const OutlineSegment& side)
{
    for (double v : {side.x1, side.y1, side.x2, side.y2})
        addBits(key, v);
}

template <typename Sample>
std::shared_ptr<const RingPath> keptPath(const Key& key, Sample sample)
{
    Cache& kept = cache();
    {
        const std::shared_lock lock(kept.mutex);
        if (auto path = kept.find(key))
            return path;
    }

    auto path = std::make_shared<const RingPath>(sample());
    const std::size_t size = path->samples.size();
    if (size > kMaxSamples)
        return path;
    const std::lock_guard lock(kept.mutex);
    if (auto already = kept.find(key))
        return already;
    // A design that keeps moving its rings only starts the cache afresh.
    if (kept.entries.size() >= kMaxEntries || kept.samples + size > kMaxSamples)
        kept.forget();
    kept.entries.push_back({key, path});
    kept.samples += size;
    return path;
}

} // namespace

std::shared_ptr<const RingPath> cachedEllipsePath(double radiusXMm, double radiusYMm, double inset)
{
    Key& key = keyBuffer(PathKind::Ellipse);
    for (double v : {radiusXMm, radiusYMm, inset})
        addBits(key, v);
    return keptPath(key, [&] { return sampleEllipse(radiusXMm, radiusYMm, inset); });
}

std::shared_ptr<const RingPath> cachedOutlinePath(const SegmentTable& outline, int segmentCount)
{
    const int n = clampedSegmentCount(segmentCount);
    Key& key = keyBuffer(PathKind::Outline);
    for (int i = 1; i <= n; ++i)
        addSide(key, outline[std::size_t(i)]);
    return keptPath(key, [&] { return sampleOutline(outline, n); });
}

std::shared_ptr<const RingPath> cachedSidePath(const OutlineSegment& side, bool backwards)
{
    Key& key = keyBuffer(PathKind::Side);
    key.push_back(std::uint64_t(backwards));
    addSide(key, side);
    return keptPath(key, [&] {
        RingPath path;
        path.length = sampleSide(path.samples, side, backwards);
        return path;
    });
}

void forgetCachedEllipsePaths()
{
    Cache& kept = cache();
    const std::lock_guard lock(kept.mutex);
    kept.forget();
}

} // namespace kalmor
