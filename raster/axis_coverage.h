#pragma once

#include <QtGlobal>

namespace kalmor::raster {

// The source pixels first..last along one axis that destination pixel k
// covers when srcLength pixels are stretched onto dstLength: a reduction
// takes every pixel of its share, an enlargement the one under the
// destination pixel's centre. Both the stretching copy and the averaging
// reduction follow it, so the two agree on which pixels make a view pixel.
struct CoveredSpan {
    qint64 first;
    qint64 last;
};

constexpr CoveredSpan coveredSpan(qint64 k, qint64 dstLength, qint64 srcLength)
{
    if (dstLength >= srcLength) {
        const qint64 centre = ((2 * k + 1) * srcLength) / (2 * dstLength);
        return {centre, centre};
    }
    return {(k * srcLength) / dstLength, ((k + 1) * srcLength) / dstLength - 1};
}

} // namespace kalmor::raster
