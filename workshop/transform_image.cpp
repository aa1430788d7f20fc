/*
 * Rotates, negates or mirrors the seal image in place. withStoredPixels picks the pixel type, so
 * each transform works on 16-bit or 32-bit pixels and leaves 1-bit masks untouched. Each public
 * function builds a Percent that reports to the optional sink and clears it on return. Rotation
 * copies the image column by column into scratch memory and whitens the image. It then either
 * places pixels through the shared turn table or hands over to placeTrail. At run time an AVX2
 * build of the same loop is chosen when useAvx2Path allows.
 */
#include "workshop/transform_image.h"

#include "render/render_progress.h"
#include "workshop/avx2_path.h"
#include "workshop/rotation_trail.h"
#include "workshop/turned_pixels.h"

#include <QImage>

#include <algorithm>
#include <cstdint>

namespace kalmor {

namespace {

// Passes "count * 100 div total" on whenever it changes; the caller steps it
// by whole columns or rows, each well under one percent of a seal image.
class Percent {
public:
    Percent(RenderProgress* sink, QString prefix, std::int64_t total)
        : m_sink(sink), m_prefix(std::move(prefix)), m_total(total)
    {
    }
    ~Percent()
    {
        if (m_sink)
            m_sink->clear();
    }
    void reached(std::int64_t count)
    {
        if (!m_sink || m_total <= 0)
            return;
        // Counting in 64 bits keeps count * 100 from overflowing for large images. For example, a
        // 1000 × 1000 image after column 37 gives 38000 * 100 / 1000000 = 3.
        const int percent = int(count * 100 / m_total);
        if (percent != m_last) {
            m_last = percent;
            m_sink->report(m_prefix, percent);
        }
    }

private:
    RenderProgress* m_sink;
    QString m_prefix;
    std::int64_t m_total;
    // Starting at -1 makes the first call always report, even at 0 percent.
    int m_last = -1;
};

// Inverting every channel's stored bits is the negative: widening by bit
// replication turns 31 - r5 into exactly 255 - r8.
template <typename Px>
inline constexpr Px kNegativeMask = sizeof(Px) == 2 ? Px(0xFFFF) : Px(0x00FFFFFF);

template <typename Px>
Px* line(QImage& image, int y)
{
    return reinterpret_cast<Px*>(image.scanLine(y));
}

template <typename Px>
[[gnu::always_inline]] inline void rotatePixelsWith(QImage& image, int degrees, bool withTrail,
                                                    std::mt19937& random, Percent& percent,
                                                    RotationScratch& scratch)
{
    using namespace turning;
    const int w = image.width();
    const int h = image.height();
    const int cx = w / 2;
    const int cy = h / 2;

    // Source pixels are visited column by column, and that order decides
    // which pixel wins where two land on one target. A transposed copy keeps
    // the order while reading memory in sequence.
    Px* const source = static_cast<Px*>(scratch.reserve(std::size_t(w) * std::size_t(h) * sizeof(Px)));
    // The transpose goes in 64 × 64 tiles, so the rows read and the columns written both stay
    // within a small stretch of memory.
    constexpr int kBlock = 64;
    for (int y0 = 0; y0 < h; y0 += kBlock) {
        const int y1 = std::min(h, y0 + kBlock);
        for (int x0 = 0; x0 < w; x0 += kBlock) {
            const int x1 = std::min(w, x0 + kBlock);
            for (int y = y0; y < y1; ++y) {
                const Px* row = line<Px>(image, y);
                for (int x = x0; x < x1; ++x)
                    source[std::size_t(x) * std::size_t(h) + std::size_t(y)] = row[x];
            }
        }
    }
    // The target is the image's own memory, so it may only be whitened after the copy above is
    // complete.
    const TurnedImage<Px> turned {source, image.bits(), image.bytesPerLine(), w, h};
    for (int y = 0; y < h; ++y)
        std::fill_n(reinterpret_cast<Px*>(turned.bits + y * turned.stride), w, kStoredWhite<Px>);

    if (withTrail) {
        // The trail reports after each source column with the same pixel count as the plain loop,
        // so both paths show the same percentages.
        placeTrail(turned, degrees, random, [&](int x) { percent.reached(std::int64_t(x + 1) * h); });
        return;
    }
    // rotateImage has already clamped degrees to -360 .. 360, so the index lies in 0 .. 720; -90
    // degrees reads entry 270.
    const Turn t = turnTable()[std::size_t(degrees + kMaxRotationDegrees)];
    for (int x = 0; x < w; ++x) {
        const Px* column = source + std::size_t(x) * std::size_t(h);
        // In the column-major copy, the next column at the same y is the source pixel's right
        // neighbour. The last column has none, so its pixels never get a twin.
        const Px* right = x + 1 < w ? column + h : nullptr;
        const double dx = double(x - cx);
        for (int y = 0; y < h; ++y) {
            const Px p = column[y];
            if (p == kStoredWhite<Px>)
                continue;
            const double dy = double(y - cy);
            // For example, with w = h = 1000 (cx = cy = 500) and 90 degrees, source (600, 500) has
            // dx = 100 and dy = 0, and it lands at (500, 600).
            place(turned, roundHalfEven(dx * t.cos - dy * t.sin) + cx,
                  roundHalfEven(dy * t.cos + dx * t.sin) + cy, p, right && right[y] == p);
        }
        percent.reached(std::int64_t(x + 1) * h);
    }
}

// Both wrappers instantiate the same always-inlined body; the AVX2 one is compiled for that
// target, so the inlined helpers are built for it too.
template <typename Px>
void rotatePixelsBaseline(QImage& image, int degrees, bool withTrail, std::mt19937& random, Percent& percent,
                          RotationScratch& scratch)
{
    rotatePixelsWith<Px>(image, degrees, withTrail, random, percent, scratch);
}

#if KALMOR_AVX2_PATH
template <typename Px>
KALMOR_TARGET_AVX2 void rotatePixelsAvx2(QImage& image, int degrees, bool withTrail, std::mt19937& random,
                                         Percent& percent, RotationScratch& scratch)
{
    rotatePixelsWith<Px>(image, degrees, withTrail, random, percent, scratch);
}
#endif

template <typename Px>
void rotatePixels(QImage& image, int degrees, bool withTrail, std::mt19937& random, Percent& percent,
                  RotationScratch& scratch)
{
#if KALMOR_AVX2_PATH
    if (useAvx2Path()) {
        rotatePixelsAvx2<Px>(image, degrees, withTrail, random, percent, scratch);
        return;
    }
#endif
    rotatePixelsBaseline<Px>(image, degrees, withTrail, random, percent, scratch);
}

template <typename Px>
void negatePixels(QImage& image, Percent& percent)
{
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        Px* row = line<Px>(image, y);
        for (int x = 0; x < w; ++x)
            row[x] ^= kNegativeMask<Px>;
        percent.reached(std::int64_t(y + 1) * w);
    }
}

template <typename Px>
void mirrorPixels(QImage& image, Percent& percent)
{
    const int w = image.width();
    const int half = w / 2;
    for (int y = 0; y < image.height(); ++y) {
        Px* row = line<Px>(image, y);
        // For w = 5, half = 2 swaps columns 1↔4 and 2↔3. For even w = 1000, x = 500 swaps the
        // column with itself.
        for (int x = 1; x <= half; ++x)
            std::swap(row[x], row[w - x]);
        // Progress counts swapped pixels, matching the total of (W div 2) * H that mirrorImage
        // gives.
        percent.reached(std::int64_t(y + 1) * half);
    }
}

// Runs f with the stored pixel type of the bitmap; masks are left alone.
template <class F>
void withStoredPixels(Bitmap& image, F&& f)
{
    switch (image.depth()) {
    case PixelDepth::Rgb565:
        f(std::uint16_t {});
        break;
    case PixelDepth::Rgb32:
        f(std::uint32_t {});
        break;
    case PixelDepth::Mono1:
        break;
    }
}

} // namespace

void* RotationScratch::reserve(std::size_t bytes)
{
    if (bytes > m_size) {
        // Releasing first keeps the old and new blocks from being held at once. A grown block
        // keeps none of the old content, which a rotation never needs.
        m_memory.reset();  // the old block goes before the new one comes
        m_memory.reset(new std::byte[bytes]);
        m_size = bytes;
    }
    return m_memory.get();
}

void rotateImage(Bitmap& image, int degrees, bool withTrail, std::mt19937& random,
                 RenderProgress* progress, RotationScratch* scratch)
{
    degrees = std::clamp(degrees, -kMaxRotationDegrees, kMaxRotationDegrees);
    // These early returns come before any Percent exists, so the sink is neither reported to nor
    // cleared.
    if (degrees == 0 || image.isNull())
        return;
    Percent percent(progress, rotationProgressPrefix(), std::int64_t(image.width()) * image.height());
    // The local scratch is used only when the caller gives none, and its memory is freed when the
    // call returns.
    RotationScratch ownScratch;
    withStoredPixels(image, [&](auto px) {
        rotatePixels<decltype(px)>(image.image(), degrees, withTrail, random, percent,
                                   scratch ? *scratch : ownScratch);
    });
}

void negateImage(Bitmap& image, RenderProgress* progress)
{
    if (image.isNull())
        return;
    Percent percent(progress, negativeProgressPrefix(), std::int64_t(image.width()) * image.height());
    withStoredPixels(image, [&](auto px) { negatePixels<decltype(px)>(image.image(), percent); });
}

void mirrorImage(Bitmap& image, RenderProgress* progress)
{
    if (image.isNull())
        return;
    Percent percent(progress, mirrorProgressPrefix(),
                    std::int64_t(image.width() / 2) * image.height());
    withStoredPixels(image, [&](auto px) { mirrorPixels<decltype(px)>(image.image(), percent); });
}

} // namespace kalmor
