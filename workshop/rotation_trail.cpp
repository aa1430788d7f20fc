#include "workshop/rotation_trail.h"

#include "workshop/avx2_path.h"
#include "workshop/twister_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#if KALMOR_AVX2_PATH
#include <immintrin.h>
#endif

namespace kalmor::turning {

namespace {

// The degrees of a trail, i = 1 .. |a| standing for k = i sign(a), index
// i - 1; the per-degree work of a trail is looked up here.
struct TrailDegrees {
    int count = 0;
    std::vector<double> cos;
    std::vector<double> sin;
    // A draw u fails at a degree when u is above its bound. The bounds carry
    // the sign bit flipped, as the draws do in passingDegrees(), so that
    // signed vector compares order them as unsigned numbers. Padded to whole
    // 64-degree words.
    std::vector<std::int32_t> failAbove;
};

TrailDegrees trailDegrees(int degrees)
{
    const auto& turns = turnTable();
    const int step = degrees > 0 ? 1 : -1;
    TrailDegrees t;
    t.count = degrees * step;
    t.cos.resize(std::size_t(t.count));
    t.sin.resize(std::size_t(t.count));
    t.failAbove.assign(std::size_t((t.count + 63) / 64 * 64), 0);
    for (int i = 1; i <= t.count; ++i) {
        const Turn turn = turns[std::size_t(i * step + kMaxRotationDegrees)];
        t.cos[std::size_t(i - 1)] = turn.cos;
        t.sin[std::size_t(i - 1)] = turn.sin;
        // A draw r in 0 .. 999 is the generator's next 32-bit number u scaled
        // by multiply-shift, r = u * 1000 >> 32, so that a seeded run gives
        // the same trail with every standard library. r passes at degree k
        // when it is below 1000 (k / a)^4, k / a a real quotient; that is u
        // below the least u with u * 1000 >> 32 >= passing, at least 1.
        const double q = double(i * step) / double(degrees);
        const double limit = 1000.0 * q * q * q * q;
        const std::uint64_t passing = std::uint64_t(std::min(1000.0, std::ceil(limit)));
        const std::uint64_t passBelow = ((passing << 32) + 999) / 1000;
        t.failAbove[std::size_t(i - 1)] = std::int32_t(std::uint32_t(passBelow - 1) ^ 0x80000000u);
    }
    return t;
}

// Sets bit j of word j / 64 when the draw for degree j + 1 passes; bits past
// the last degree are left to the caller.
[[gnu::always_inline]] inline void passingDegrees(const std::uint32_t* draws, const TrailDegrees& trail,
                                                  std::uint64_t* words)
{
    const std::int32_t* failAbove = trail.failAbove.data();
    for (int w = 0; w * 64 < trail.count; ++w) {
        std::uint64_t passed = 0;
#if defined(__SSE2__)
        const __m128i signBit = _mm_set1_epi32(std::numeric_limits<std::int32_t>::min());
        for (int j = 0; j < 64; j += 4) {
            const int at = w * 64 + j;
            const __m128i u = _mm_xor_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(draws + at)), signBit);
            const __m128i bound = _mm_loadu_si128(reinterpret_cast<const __m128i*>(failAbove + at));
            const int fails = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(u, bound)));
            passed |= std::uint64_t(fails ^ 0xF) << j;
        }
#else
        for (int j = 0; j < 64; ++j) {
            const int at = w * 64 + j;
            if (std::int32_t(draws[at] ^ 0x80000000u) <= failAbove[at])
                passed |= std::uint64_t(1) << j;
        }
#endif
        words[w] = passed;
    }
}

#if KALMOR_AVX2_PATH
// A call of its own: the loop that calls it is only built for AVX2 once
// inlined into placeTrailAvx2, too late to inline this into it.
KALMOR_TARGET_AVX2 void passingDegreesAvx2(const std::uint32_t* draws, const TrailDegrees& trail,
                                           std::uint64_t* words)
{
    const std::int32_t* failAbove = trail.failAbove.data();
    const __m256i signBit = _mm256_set1_epi32(std::numeric_limits<std::int32_t>::min());
    for (int w = 0; w * 64 < trail.count; ++w) {
        std::uint64_t passed = 0;
        for (int j = 0; j < 64; j += 8) {
            const int at = w * 64 + j;
            const __m256i u = _mm256_xor_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(draws + at)), signBit);
            const __m256i bound = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(failAbove + at));
            const int fails = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(u, bound)));
            passed |= std::uint64_t(fails ^ 0xFF) << j;
        }
        words[w] = passed;
    }
}
#endif

// One draw per ink pixel and degree, in that order, every one taken whether
// or not it can pass; only the passing ones are placed, in rising degree.
template <typename Px, bool kAvx2>
[[gnu::always_inline]] inline void placeTrailWith(const TurnedImage<Px>& image, const TrailDegrees& trail,
                                                  TwisterStream& draws,
                                                  const std::function<void(int)>& columnDone)
{
    const int w = image.w;
    const int h = image.h;
    const int cx = w / 2;
    const int cy = h / 2;
    const std::size_t count = std::size_t(trail.count);
    const int words = (trail.count + 63) / 64;
    const std::uint64_t lastWord =
        trail.count % 64 ? (std::uint64_t(1) << (trail.count % 64)) - 1 : ~std::uint64_t(0);
    std::array<std::uint64_t, (kMaxRotationDegrees + 63) / 64> passed {};
    std::vector<double> dxCos(count), dxSin(count);
    for (int x = 0; x < w; ++x) {
        const Px* column = image.source + std::size_t(x) * std::size_t(h);
        const Px* right = x + 1 < w ? column + h : nullptr;
        // The same products the plain rotation forms, dx cos - dy sin and
        // dy cos + dx sin, with the dx ones made once per column.
        const double dx = double(x - cx);
        for (std::size_t i = 0; i < count; ++i) {
            dxCos[i] = dx * trail.cos[i];
            dxSin[i] = dx * trail.sin[i];
        }
        for (int y = 0; y < h; ++y) {
            const Px p = column[y];
            if (p == kStoredWhite<Px>)
                continue;
            const bool twin = right && right[y] == p;
            const double dy = double(y - cy);
#if KALMOR_AVX2_PATH
            if constexpr (kAvx2)
                passingDegreesAvx2(draws.take(trail.count), trail, passed.data());
            else
#endif
                passingDegrees(draws.take(trail.count), trail, passed.data());
            passed[std::size_t(words - 1)] &= lastWord;
            for (int word = 0; word < words; ++word) {
                for (std::uint64_t left = passed[std::size_t(word)]; left != 0; left &= left - 1) {
                    const std::size_t i = std::size_t(word * 64 + std::countr_zero(left));
                    place(image, roundHalfEven(dxCos[i] - dy * trail.sin[i]) + cx,
                          roundHalfEven(dy * trail.cos[i] + dxSin[i]) + cy, p, twin);
                }
            }
        }
        columnDone(x);
    }
}

template <typename Px>
void placeTrailBaseline(const TurnedImage<Px>& image, const TrailDegrees& trail, TwisterStream& draws,
                        const std::function<void(int)>& columnDone)
{
    placeTrailWith<Px, false>(image, trail, draws, columnDone);
}

#if KALMOR_AVX2_PATH
template <typename Px>
KALMOR_TARGET_AVX2 void placeTrailAvx2(const TurnedImage<Px>& image, const TrailDegrees& trail,
                                       TwisterStream& draws, const std::function<void(int)>& columnDone)
{
    placeTrailWith<Px, true>(image, trail, draws, columnDone);
}
#endif

} // namespace

template <typename Px>
void placeTrail(const TurnedImage<Px>& image, int degrees, std::mt19937& random,
                const std::function<void(int column)>& columnDone)
{
    const TrailDegrees trail = trailDegrees(degrees);
    TwisterStream draws(random);
#if KALMOR_AVX2_PATH
    if (useAvx2Path()) {
        placeTrailAvx2(image, trail, draws, columnDone);
        return;
    }
#endif
    placeTrailBaseline(image, trail, draws, columnDone);
}

template void placeTrail(const TurnedImage<std::uint16_t>&, int, std::mt19937&,
                         const std::function<void(int)>&);
template void placeTrail(const TurnedImage<std::uint32_t>&, int, std::mt19937&,
                         const std::function<void(int)>&);

} // namespace kalmor::turning
