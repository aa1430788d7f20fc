#include "workshop/twister_stream.h"

#include "workshop/avx2_path.h"

#include <algorithm>
#include <cstring>
#include <locale>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if KALMOR_AVX2_PATH
#include <immintrin.h>
#endif

namespace kalmor {

namespace {

// std::mt19937's constants.
constexpr int kN = 624;
constexpr int kM = 397;
constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kLower = 0x7FFFFFFFu;
constexpr std::uint32_t kTwist = 0x9908B0DFu;
constexpr std::uint32_t kMaskB = 0x9D2C5680u;
constexpr std::uint32_t kMaskC = 0xEFC60000u;

// Words made per refill; a multiple of every vector width used below.
constexpr int kChunk = 4096;
// The kept words, the largest take and a chunk, then room for reads past a take.
constexpr int kCapacity = kN + TwisterStream::kMaxTake + kChunk;
constexpr int kOverRead = TwisterStream::kReadableAfter;

inline std::uint32_t temper(std::uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & kMaskB;
    y ^= (y << 15) & kMaskC;
    return y ^ (y >> 18);
}

// Each step of temper() is a bijection; a left (right) shift by s is undone
// by applying it again until the shifted-in bits run out.
inline std::uint32_t untemper(std::uint32_t y)
{
    y ^= y >> 18;
    y ^= (y << 15) & kMaskC;
    std::uint32_t x = y;
    for (int i = 0; i < 4; ++i)
        x = y ^ ((x << 7) & kMaskB);
    y = x;
    for (int i = 0; i < 2; ++i)
        x = y ^ (x >> 11);
    return x;
}

// Word X[m] of the recurrence
//   X[m] = X[m - 227] ^ twist(upper bit of X[m - 624], lower bits of X[m - 623])
// and its tempered number. In one straight array every word read lies at
// least 227 places back, so four or eight at a time never read one not yet
// made.
inline void makeWord(std::uint32_t* state, std::uint32_t* numbers, int m)
{
    const std::uint32_t y = (state[m - kN] & kUpper) | (state[m - kN + 1] & kLower);
    state[m] = state[m - (kN - kM)] ^ (y >> 1) ^ ((y & 1u) ? kTwist : 0u);
    numbers[m] = temper(state[m]);
}

void makeWordsBaseline(std::uint32_t* state, std::uint32_t* numbers, int from, int to)
{
    int m = from;
#if defined(__SSE2__)
    const __m128i upper = _mm_set1_epi32(int(kUpper));
    const __m128i lower = _mm_set1_epi32(int(kLower));
    const __m128i twist = _mm_set1_epi32(int(kTwist));
    const __m128i maskB = _mm_set1_epi32(int(kMaskB));
    const __m128i maskC = _mm_set1_epi32(int(kMaskC));
    auto load = [](const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (; m + 4 <= to; m += 4) {
        const __m128i y = _mm_or_si128(_mm_and_si128(load(state + m - kN), upper),
                                       _mm_and_si128(load(state + m - kN + 1), lower));
        const __m128i odd = _mm_srai_epi32(_mm_slli_epi32(y, 31), 31);
        __m128i x = _mm_xor_si128(load(state + m - (kN - kM)), _mm_srli_epi32(y, 1));
        x = _mm_xor_si128(x, _mm_and_si128(odd, twist));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(state + m), x);
        x = _mm_xor_si128(x, _mm_srli_epi32(x, 11));
        x = _mm_xor_si128(x, _mm_and_si128(_mm_slli_epi32(x, 7), maskB));
        x = _mm_xor_si128(x, _mm_and_si128(_mm_slli_epi32(x, 15), maskC));
        x = _mm_xor_si128(x, _mm_srli_epi32(x, 18));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(numbers + m), x);
    }
#endif
    for (; m < to; ++m)
        makeWord(state, numbers, m);
}

#if KALMOR_AVX2_PATH
[[gnu::always_inline]] KALMOR_TARGET_AVX2 inline __m256i loadWords(const std::uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

KALMOR_TARGET_AVX2 void makeWordsAvx2(std::uint32_t* state, std::uint32_t* numbers, int from, int to)
{
    int m = from;
    const __m256i upper = _mm256_set1_epi32(int(kUpper));
    const __m256i lower = _mm256_set1_epi32(int(kLower));
    const __m256i twist = _mm256_set1_epi32(int(kTwist));
    const __m256i maskB = _mm256_set1_epi32(int(kMaskB));
    const __m256i maskC = _mm256_set1_epi32(int(kMaskC));
    for (; m + 8 <= to; m += 8) {
        const __m256i y = _mm256_or_si256(_mm256_and_si256(loadWords(state + m - kN), upper),
                                          _mm256_and_si256(loadWords(state + m - kN + 1), lower));
        const __m256i odd = _mm256_srai_epi32(_mm256_slli_epi32(y, 31), 31);
        __m256i x = _mm256_xor_si256(loadWords(state + m - (kN - kM)), _mm256_srli_epi32(y, 1));
        x = _mm256_xor_si256(x, _mm256_and_si256(odd, twist));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(state + m), x);
        x = _mm256_xor_si256(x, _mm256_srli_epi32(x, 11));
        x = _mm256_xor_si256(x, _mm256_and_si256(_mm256_slli_epi32(x, 7), maskB));
        x = _mm256_xor_si256(x, _mm256_and_si256(_mm256_slli_epi32(x, 15), maskC));
        x = _mm256_xor_si256(x, _mm256_srli_epi32(x, 18));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(numbers + m), x);
    }
    for (; m < to; ++m)
        makeWord(state, numbers, m);
}
#endif

void makeWords(std::uint32_t* state, std::uint32_t* numbers, int from, int to)
{
#if KALMOR_AVX2_PATH
    if (useAvx2Path()) {
        makeWordsAvx2(state, numbers, from, to);
        return;
    }
#endif
    makeWordsBaseline(state, numbers, from, to);
}

} // namespace

TwisterStream::TwisterStream(std::mt19937& engine)
    // Zeroed, so that reads past the numbers made so far see set values.
    : m_engine(engine), m_start(engine), m_storage(new std::uint32_t[2 * (kCapacity + kOverRead)]())
{
    m_state = m_storage.get();
    m_numbers = m_state + kCapacity + kOverRead;
    for (int i = 0; i < kN; ++i) {
        m_numbers[i] = std::uint32_t(engine());
        m_state[i] = untemper(m_numbers[i]);
    }
    m_end = kN;
}

TwisterStream::~TwisterStream()
{
    if (m_taken < std::uint64_t(kN)) {
        m_engine = m_start;
        m_engine.discard(m_taken);
        return;
    }
    // The standard text form is the last 624 state words in order. The
    // 624 after them is for libstdc++, which also keeps how far into its
    // words it has read (all of them); other libraries stop after the words.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    for (int i = m_pos - kN; i < m_pos; ++i)
        text << m_state[i] << ' ';
    text << kN;
    std::istringstream back(text.str());
    back.imbue(std::locale::classic());
    back >> m_engine;
}

void TwisterStream::refill()
{
    if (m_end + kChunk > kCapacity) {
        // Keep the 624 words before the next number: the recurrence reads
        // them, and so does the hand-back.
        const int keep = std::max(0, m_pos - kN);
        const std::size_t count = std::size_t(m_end - keep);
        std::memmove(m_state, m_state + keep, count * sizeof(std::uint32_t));
        std::memmove(m_numbers, m_numbers + keep, count * sizeof(std::uint32_t));
        m_pos -= keep;
        m_end -= keep;
    }
    makeWords(m_state, m_numbers, m_end, m_end + kChunk);
    m_end += kChunk;
}

} // namespace kalmor
