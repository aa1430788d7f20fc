#pragma once

// The numbers a std::mt19937 gives, made a few thousand at a time.
//
// Tools that draw hundreds of millions of numbers (the trail of a rotation)
// spend most of their time in the generator when they call it once per
// number. A stream takes over the caller's engine, makes the very same
// numbers in blocks, and when it goes hands the engine back exactly where
// the same count of calls would have left it, so whatever draws next sees
// no difference.
//
// The engine's state is taken from its first 624 numbers with the output
// mixing undone, and goes back through the engine's text form, so nothing
// but the generator's standard definition is relied on (and libstdc++'s one
// extra number in that text form, see the destructor).

#include <cstdint>
#include <memory>
#include <random>

namespace kalmor {

class TwisterStream {
public:
    static constexpr int kMaxTake = 1024;
    // How many numbers after a take vector code may read (and not use).
    static constexpr int kReadableAfter = 64;

    explicit TwisterStream(std::mt19937& engine);
    // Leaves the engine as if it had been called once per number taken.
    ~TwisterStream();
    TwisterStream(const TwisterStream&) = delete;
    TwisterStream& operator=(const TwisterStream&) = delete;

    // The next n numbers (n up to kMaxTake), in the engine's order, followed
    // by kReadableAfter more readable ones. They stay valid until the next
    // take.
    const std::uint32_t* take(int n)
    {
        if (m_end - m_pos < n)
            refill();
        const std::uint32_t* numbers = m_numbers + m_pos;
        m_pos += n;
        m_taken += std::uint64_t(n);
        return numbers;
    }

private:
    void refill();

    std::mt19937& m_engine;
    std::mt19937 m_start;  // the engine as it came, for a stream that takes fewer than a state's worth
    // Untempered state words X and the numbers made from them, index for
    // index; the 624 words before m_pos are always kept.
    std::unique_ptr<std::uint32_t[]> m_storage;
    std::uint32_t* m_state = nullptr;
    std::uint32_t* m_numbers = nullptr;
    int m_pos = 0;
    int m_end = 0;
    std::uint64_t m_taken = 0;
};

} // namespace kalmor
