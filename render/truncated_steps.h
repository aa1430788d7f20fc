#pragma once

#include <cstdint>

namespace kalmor::band {

// The values m * d / h of C++ integer division (truncating toward zero) for
// m going up one at a time from a start, found by adding instead of
// dividing. The quotient and remainder of m·|d| by h move by those of |d|,
// with a carry whenever the remainder leaves 0..h-1, so they stay
// floor(m·|d| / h) and m·|d| mod h; as truncation is symmetric about zero,
// the sign of d goes on last. Needs h > 0, m >= 0 and m·|d| within 64 bits,
// as the division itself does.
class TruncatedSteps {
public:
    TruncatedSteps(std::int64_t d, std::int64_t h, std::int64_t m = 0) : m_negative(d < 0), m_h(h)
    {
        const std::int64_t magnitude = m_negative ? -d : d;
        m_whole = magnitude / h;
        m_part = magnitude % h;
        m_quotient = m * magnitude / h;
        m_remainder = m * magnitude % h;
    }

    std::int64_t value() const { return m_negative ? -m_quotient : m_quotient; }

    // On to m + 1.
    // The carry comes without a branch: it falls irregularly, and a
    // mispredicted jump would cost more than the division saved.
    void next()
    {
        m_remainder += m_part;
        const bool carry = m_remainder >= m_h;
        m_quotient += m_whole + carry;
        m_remainder -= carry ? m_h : 0;
    }

private:
    bool m_negative;
    std::int64_t m_h;
    std::int64_t m_whole;  // |d| / h
    std::int64_t m_part;   // |d| mod h
    std::int64_t m_quotient;
    std::int64_t m_remainder;
};

} // namespace kalmor::band
