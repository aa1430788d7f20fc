#include "raster/axis_coverage.h"
#include "raster/raster_pixels.h"

#include <algorithm>
#include <vector>

namespace kalmor {

using namespace raster;

namespace {

// The source pixels that land on one destination pixel along one axis,
// first..last, already clipped to the source (empty when last < first).
struct SourceRange {
    long long first, last;
};

// For every destination index inside the destination bitmap, from dstFirst on.
// Enlarging picks the source pixel under the destination pixel's centre;
// reducing gives each destination pixel the run of source pixels that starts
// inside it, so every source pixel counts exactly once.
void axisRanges(std::vector<SourceRange>& ranges, long long dstStart, long long dstLength, int dstSize,
                long long srcStart, long long srcLength, int srcSize, long long& dstFirst)
{
    dstFirst = std::max<long long>(dstStart, 0);
    const long long dstLast = std::min<long long>(dstStart + dstLength - 1, dstSize - 1);
    ranges.clear();
    for (long long d = dstFirst; d <= dstLast; ++d) {
        const raster::CoveredSpan span = raster::coveredSpan(d - dstStart, dstLength, srcLength);
        SourceRange r;
        r.first = srcStart + span.first;
        r.last = srcStart + span.last;
        r.first = std::max<long long>(r.first, 0);
        r.last = std::min<long long>(r.last, srcSize - 1);
        ranges.push_back(r);
    }
}

// Columns x0..x1 of a row that all take the stored value v.
struct Run {
    int x0, x1;
    Stored v;
};

// The working rows of a copy, kept by each thread from one copy to the
// next: a render stretches its pictures many times, each buffer as long as
// a side of the target.
struct Scratch {
    std::vector<SourceRange> columns;
    std::vector<SourceRange> rows;
    std::vector<Stored> merged;
    std::vector<Run> runs;
};

Scratch& scratch()
{
    thread_local Scratch buffers;
    return buffers;
}

} // namespace

void stretchCopy(Bitmap& dst, const QRect& dstRect, const Bitmap& src, const QRect& srcRect)
{
    if (dst.isNull() || src.isNull() || dstRect.width() <= 0 || dstRect.height() <= 0
        || srcRect.width() <= 0 || srcRect.height() <= 0)
        return;
    const QImage source = src.image();  // dst may be src: its first write then detaches
    long long x0 = 0, y0 = 0;
    Scratch& buffers = scratch();
    const std::vector<SourceRange>& columns = buffers.columns;
    const std::vector<SourceRange>& rows = buffers.rows;
    axisRanges(buffers.columns, dstRect.x(), dstRect.width(), dst.width(), srcRect.x(), srcRect.width(),
               src.width(), x0);
    axisRanges(buffers.rows, dstRect.y(), dstRect.height(), dst.height(), srcRect.y(), srcRect.height(),
               src.height(), y0);
    if (columns.empty() || rows.empty())
        return;
    const long long srcLeft = std::max<long long>(0, std::min(columns.front().first, columns.back().first));
    const long long srcRight = std::max(columns.front().last, columns.back().last);
    if (srcRight < srcLeft)
        return;
    std::vector<Stored>& merged = buffers.merged;
    merged.resize(size_t(srcRight - srcLeft + 1));

    withPixels(src.depth(), [&](auto from) {
        withPixels(dst.depth(), [&](auto to) {
            constexpr bool sameDepth = std::is_same_v<decltype(from), decltype(to)>;
            for (size_t j = 0; j < rows.size(); ++j) {
                const SourceRange ry = rows[j];
                if (ry.last < ry.first)
                    continue;
                // AND the source rows that merge into this destination row.
                std::fill(merged.begin(), merged.end(), ~Stored(0));
                for (long long sy = ry.first; sy <= ry.last; ++sy) {
                    const uchar* line = source.constScanLine(int(sy));
                    for (long long sx = srcLeft; sx <= srcRight; ++sx)
                        merged[size_t(sx - srcLeft)] &= from.get(line, int(sx));
                }
                uchar* out = dst.image().scanLine(int(y0 + (long long)j));
                for (size_t i = 0; i < columns.size(); ++i) {
                    const SourceRange rx = columns[i];
                    if (rx.last < rx.first)
                        continue;
                    Stored v = ~Stored(0);
                    for (long long sx = rx.first; sx <= rx.last; ++sx)
                        v &= merged[size_t(sx - srcLeft)];
                    const int x = int(x0 + (long long)i);
                    if constexpr (sameDepth)
                        to.set(out, x, v);
                    else
                        to.set(out, x, to.encode(from.decode(v)));
                }
            }
        });
    });
}

void stretchMask(Bitmap& dst, const QRect& dstRect, const Bitmap& mask, Colour ink)
{
    if (dst.isNull() || mask.isNull() || dstRect.width() <= 0 || dstRect.height() <= 0)
        return;
    const QImage source = mask.image();  // dst may be mask: its first write then detaches
    long long x0 = 0, y0 = 0;
    Scratch& buffers = scratch();
    const std::vector<SourceRange>& columns = buffers.columns;
    const std::vector<SourceRange>& rows = buffers.rows;
    axisRanges(buffers.columns, dstRect.x(), dstRect.width(), dst.width(), 0, mask.width(), mask.width(), x0);
    axisRanges(buffers.rows, dstRect.y(), dstRect.height(), dst.height(), 0, mask.height(), mask.height(), y0);
    if (columns.empty() || rows.empty())
        return;
    // Ranges over the whole mask are never empty and never leave it, and they
    // grow with the destination index.
    const long long srcLeft = columns.front().first;
    std::vector<Stored>& merged = buffers.merged;
    merged.resize(size_t(columns.back().last - srcLeft + 1));
    const Colour inkRead = rgb(redOf(ink), greenOf(ink), blueOf(ink));
    std::vector<Run>& runs = buffers.runs;
    runs.clear();

    withPixels(mask.depth(), [&](auto from) {
        withPixels(dst.depth(), [&](auto to) {
            for (size_t j = 0; j < rows.size(); ++j) {
                const SourceRange ry = rows[j];
                // Enlarging repeats a mask row on several rows of dst, all with the same runs.
                if (j == 0 || ry.first != rows[j - 1].first || ry.last != rows[j - 1].last) {
                    std::fill(merged.begin(), merged.end(), ~Stored(0));
                    for (long long sy = ry.first; sy <= ry.last; ++sy) {
                        const uchar* line = source.constScanLine(int(sy));
                        for (size_t k = 0; k < merged.size(); ++k)
                            merged[k] &= from.get(line, int(srcLeft + (long long)k));
                    }
                    runs.clear();
                    for (size_t i = 0; i < columns.size(); ++i) {
                        Stored v = ~Stored(0);
                        for (long long sx = columns[i].first; sx <= columns[i].last; ++sx)
                            v &= merged[size_t(sx - srcLeft)];
                        Colour c = from.decode(v);
                        if (c == 0)
                            c = inkRead;
                        if (c == kWhite)
                            continue;
                        const int x = int(x0 + (long long)i);
                        const Stored out = to.encode(c);
                        if (!runs.empty() && runs.back().x1 == x - 1 && runs.back().v == out)
                            runs.back().x1 = x;
                        else
                            runs.push_back({x, x, out});
                    }
                }
                uchar* line = dst.image().scanLine(int(y0 + (long long)j));
                for (const Run& r : runs)
                    fillRow<decltype(to)>(line, r.x0, r.x1, r.v);
            }
        });
    });
}

} // namespace kalmor
