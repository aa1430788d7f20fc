#include "raster/raster_average.h"

#include "raster/axis_coverage.h"
#include "raster/raster_pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kalmor {

using namespace raster;

namespace {

// The src pixels first..last along one axis that one dst pixel covers.
struct Run {
    int first, last;
};

std::vector<Run> axisRuns(int dstLength, int srcLength)
{
    std::vector<Run> runs(static_cast<size_t>(dstLength));
    for (qint64 k = 0; k < dstLength; ++k) {
        const CoveredSpan span = coveredSpan(k, dstLength, srcLength);
        runs[size_t(k)] = Run {int(span.first), int(span.last)};
    }
    return runs;
}

// Up to 32 rows of 5-6-5 pixels sum column by column in 16-bit lanes, red,
// green and blue apart: 32 × (63 << 5) = 64512 still fits, so green stays
// where it is in the pixel and costs no shift.
constexpr int kRowsPerSum = 32;
constexpr std::uint16_t kGreenBits = 0x07E0;
constexpr int kGreenShift = 5;

using Lanes = std::uint16_t __attribute__((vector_size(16)));
constexpr int kLanes = int(sizeof(Lanes) / sizeof(std::uint16_t));

struct ColumnSums {
    std::vector<std::uint16_t> red, green, blue;
};

// The column sums of rows first..last of the image (at most kRowsPerSum),
// kLanes columns to a step in vector registers: left to itself the compiler
// keeps this loop scalar, and it runs over every pixel of the image. Each
// step sums its columns down all the rows before it stores anything.
void sumRows(ColumnSums& sums, const QImage& image, int first, int last)
{
    const uchar* top = image.constScanLine(first);
    const qsizetype stride = image.bytesPerLine();
    const int rows = last - first + 1;
    const int width = image.width();
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) {
        Lanes red {}, green {}, blue {};
        const uchar* column = top + 2 * x;
        for (int y = 0; y < rows; ++y) {
            Lanes p;
            std::memcpy(&p, column + y * stride, sizeof p);
            red += p >> 11;
            green += p & kGreenBits;
            blue += p & 0x1F;
        }
        std::memcpy(&sums.red[size_t(x)], &red, sizeof red);
        std::memcpy(&sums.green[size_t(x)], &green, sizeof green);
        std::memcpy(&sums.blue[size_t(x)], &blue, sizeof blue);
    }
    for (; x < width; ++x) {
        std::uint16_t red = 0, green = 0, blue = 0;
        for (int y = 0; y < rows; ++y) {
            quint16 p;
            std::memcpy(&p, top + 2 * x + y * stride, sizeof p);
            red += p >> 11;
            green += p & kGreenBits;
            blue += p & 0x1F;
        }
        sums.red[size_t(x)] = red;
        sums.green[size_t(x)] = green;
        sums.blue[size_t(x)] = blue;
    }
}

struct Wide {
    std::uint64_t red = 0, green = 0, blue = 0;
};

// The mean of count channel values of at most top, as 0..255, rounded.
inline int mean(std::uint64_t sum, std::uint64_t count, int top)
{
    return int((510 * sum + std::uint64_t(top) * count) / (2 * std::uint64_t(top) * count));
}

} // namespace

void averageCopy(Bitmap& dst, const Bitmap& src)
{
    if (dst.isNull() || src.isNull())
        return;
    if (src.depth() != PixelDepth::Rgb565) {
        averageCopy(dst, src.convertedTo(PixelDepth::Rgb565));
        return;
    }
    const std::vector<Run> columns = axisRuns(dst.width(), src.width());
    const std::vector<Run> rows = axisRuns(dst.height(), src.height());
    const QImage& source = src.image();
    const size_t width = size_t(src.width());
    ColumnSums sums {std::vector<std::uint16_t>(width), std::vector<std::uint16_t>(width),
                     std::vector<std::uint16_t>(width)};
    std::vector<Wide> wide(columns.size());

    withPixels(dst.depth(), [&](auto to) {
        for (size_t j = 0; j < rows.size(); ++j) {
            const Run ry = rows[j];
            std::fill(wide.begin(), wide.end(), Wide {});
            for (int y0 = ry.first; y0 <= ry.last; y0 += kRowsPerSum) {
                sumRows(sums, source, y0, std::min(ry.last, y0 + kRowsPerSum - 1));
                const std::uint16_t* red = sums.red.data();
                const std::uint16_t* green = sums.green.data();
                const std::uint16_t* blue = sums.blue.data();
                for (size_t i = 0; i < columns.size(); ++i) {
                    // A run is at most as wide as the image: its sums of 16-bit sums fit 32 bits.
                    std::uint32_t r = 0, g = 0, b = 0;
                    for (int x = columns[i].first; x <= columns[i].last; ++x) {
                        r += red[x];
                        g += green[x];
                        b += blue[x];
                    }
                    wide[i].red += r;
                    wide[i].green += g >> kGreenShift;
                    wide[i].blue += b;
                }
            }
            uchar* out = dst.image().scanLine(int(j));
            const std::uint64_t height = std::uint64_t(ry.last - ry.first + 1);
            for (size_t i = 0; i < columns.size(); ++i) {
                const std::uint64_t count = height * std::uint64_t(columns[i].last - columns[i].first + 1);
                const Wide& w = wide[i];
                const Colour c = rgb(mean(w.red, count, 31), mean(w.green, count, 63), mean(w.blue, count, 31));
                to.set(out, int(i), to.encode(c));
            }
        }
    });
}

} // namespace kalmor
