// Single-precision results of the mathematical functions whose values reach
// pixels, each rounded once from double precision. The C library's own
// single-precision functions may be a unit in the last place off, and by a
// different amount from one version to the next, which would move a stroke
// and make the same seed draw another picture on another machine.
#pragma once

#include <cmath>

namespace mq {

// The arctangent of y / x (the angle of the gradient (x, y)) as the float
// nearest to it.
inline float Atan2Single(int y, int x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// The sine, cosine and exponential of a float as the floats nearest to them.
inline float SinSingle(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float CosSingle(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float ExpSingle(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }

}  // namespace mq
