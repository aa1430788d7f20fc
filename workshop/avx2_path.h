#pragma once

// Hot loops that are built twice: once for any x86-64 processor and once
// with AVX2, taken when the processor has it. Besides the wider vectors,
// the AVX2 build encodes even its 128-bit and scalar floating-point
// instructions the newer way. The older encoding runs several times slower
// for as long as the upper halves of the vector registers are left in use,
// and code elsewhere in the process leaves them so (on our machines
// QImage::fill of a 16-bit image does).

namespace kalmor {

// Both builds give the same bytes; tests turn the AVX2 one off to run the
// other on a processor that has AVX2.
inline bool avx2PathAllowed = true;

} // namespace kalmor

#if defined(__GNUC__) && defined(__x86_64__)
#define KALMOR_AVX2_PATH 1
#define KALMOR_TARGET_AVX2 __attribute__((target("avx2")))

namespace kalmor {

inline bool useAvx2Path()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has && avx2PathAllowed;
}

} // namespace kalmor
#else
#define KALMOR_AVX2_PATH 0
#endif
