#include "workshop/transform_image.h"

#include "render/render_progress.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kalmor {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Nearest integer with halves to the even neighbour, as the processor rounds
// by default; std::lround would send halves away from zero.
inline int roundHalfEven(double v)
{
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return int(std::nearbyint(v));
#endif
}

struct Turn {
    double cos;
    double sin;
};

// Cosine and sine of every whole degree -360 .. 360, index degree + 360.
// The plain rotation reads the same entries, so a trail ends exactly where
// the rotation without one puts the seal.
const std::array<Turn, 2 * kMaxRotationDegrees + 1>& turnTable()
{
    static const auto table = [] {
        std::array<Turn, 2 * kMaxRotationDegrees + 1> t {};
        for (int k = -kMaxRotationDegrees; k <= kMaxRotationDegrees; ++k) {
            const double theta = double(k) * kPi / 180.0;
            t[std::size_t(k + kMaxRotationDegrees)] = {std::cos(theta), std::sin(theta)};
        }
        return t;
    }();
    return table;
}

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
    int m_last = -1;
};

// Stored pixels: 5-6-5 bits or 0xFFRRGGBB. Stored white is all ones in both,
// and equal stored values are equal colours, so the white test and the
// right-neighbour test compare stored values. Inverting every channel's
// stored bits is the negative: widening by bit replication turns 31 - r5
// into exactly 255 - r8.
template <typename Px>
struct Stored {
    static constexpr Px white = Px(~Px(0));
    static constexpr Px negativeMask = sizeof(Px) == 2 ? Px(0xFFFF) : Px(0x00FFFFFF);
};

template <typename Px>
Px* line(QImage& image, int y)
{
    return reinterpret_cast<Px*>(image.scanLine(y));
}

template <typename Px>
void rotatePixels(QImage& image, int degrees, bool withTrail, std::mt19937& random, Percent& percent)
{
    const int w = image.width();
    const int h = image.height();
    const int cx = w / 2;
    const int cy = h / 2;
    constexpr Px white = Stored<Px>::white;

    // Source pixels are visited column by column, and that order decides
    // which pixel wins where two land on one target. A transposed copy keeps
    // the order while reading memory in sequence.
    std::vector<Px> source(std::size_t(w) * std::size_t(h));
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
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < h; ++y)
        std::fill_n(reinterpret_cast<Px*>(bits + y * stride), w, white);

    auto place = [&](int nx, int ny, Px p, bool twin) {
        if (unsigned(ny) >= unsigned(h))
            return;
        Px* target = reinterpret_cast<Px*>(bits + ny * stride);
        if (twin && unsigned(nx + 1) < unsigned(w))
            target[nx + 1] = p;
        if (unsigned(nx) < unsigned(w))
            target[nx] = p;
    };

    const auto& turns = turnTable();
    const int step = degrees > 0 ? 1 : -1;
    const int steps = degrees * step;  // |degrees|
    // A draw r in 0 .. 999 is the generator's next 32-bit number u scaled by
    // multiply-shift, r = u * 1000 >> 32, so that a seeded run gives the same
    // trail with every standard library. r passes at degree k when it is
    // below 1000 (k / a)^4, k / a a real quotient; that is u below a bound
    // worked out here once per degree, which spares the scaling per draw.
    std::vector<std::uint64_t> passBelow(std::size_t(steps) + 1);
    for (int i = 1; i <= steps; ++i) {
        const double q = double(i * step) / double(degrees);
        const double limit = 1000.0 * q * q * q * q;
        const std::uint64_t passing = std::uint64_t(std::min(1000.0, std::ceil(limit)));
        // The least u with u * 1000 >> 32 >= passing.
        passBelow[std::size_t(i)] = ((passing << 32) + 999) / 1000;
    }
    const Turn atAngle = turns[std::size_t(degrees + kMaxRotationDegrees)];

    for (int x = 0; x < w; ++x) {
        const Px* column = source.data() + std::size_t(x) * std::size_t(h);
        const Px* right = x + 1 < w ? column + h : nullptr;
        const double dx = double(x - cx);
        for (int y = 0; y < h; ++y) {
            const Px p = column[y];
            if (p == white)
                continue;
            const bool twin = right && right[y] == p;
            const double dy = double(y - cy);
            if (!withTrail) {
                place(roundHalfEven(dx * atAngle.cos - dy * atAngle.sin) + cx,
                      roundHalfEven(dy * atAngle.cos + dx * atAngle.sin) + cy, p, twin);
                continue;
            }
            for (int i = 1; i <= steps; ++i) {
                if (random() >= passBelow[std::size_t(i)])
                    continue;
                const Turn t = turns[std::size_t(i * step + kMaxRotationDegrees)];
                place(roundHalfEven(dx * t.cos - dy * t.sin) + cx,
                      roundHalfEven(dy * t.cos + dx * t.sin) + cy, p, twin);
            }
        }
        percent.reached(std::int64_t(x + 1) * h);
    }
}

template <typename Px>
void negatePixels(QImage& image, Percent& percent)
{
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        Px* row = line<Px>(image, y);
        for (int x = 0; x < w; ++x)
            row[x] ^= Stored<Px>::negativeMask;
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
        for (int x = 1; x <= half; ++x)
            std::swap(row[x], row[w - x]);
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

void rotateImage(Bitmap& image, int degrees, bool withTrail, std::mt19937& random,
                 RenderProgress* progress)
{
    degrees = std::clamp(degrees, -kMaxRotationDegrees, kMaxRotationDegrees);
    if (degrees == 0 || image.isNull())
        return;
    Percent percent(progress, rotationProgressPrefix(), std::int64_t(image.width()) * image.height());
    withStoredPixels(image, [&](auto px) {
        rotatePixels<decltype(px)>(image.image(), degrees, withTrail, random, percent);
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
