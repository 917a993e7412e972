// The two roundings the picture operations share.
#pragma once

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mq {

// a·b/c with a 64-bit intermediate, rounded to the nearest integer with
// halves away from zero. c must not be 0.
inline int MulDiv(int a, int b, int c) {
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t q = product / c, r = product % c;
    const std::int64_t twiceR = r < 0 ? -2 * r : 2 * r;
    const std::int64_t absC = c < 0 ? -std::int64_t(c) : c;
    if (twiceR < absC) return static_cast<int>(q);
    return static_cast<int>((product < 0) != (c < 0) ? q - 1 : q + 1);
}

// v rounded to the nearest integer, halves to even (the default rounding
// mode of the floating-point unit, which the program never changes). The
// rotations call it twice a pixel, so it is one conversion instruction where
// there is one rather than a library call.
inline long long Nearest(double v) {
#if defined(__SSE2__)
    return _mm_cvtsd_si64(_mm_set_sd(v));
#else
    return std::llrint(v);
#endif
}

}  // namespace mq
