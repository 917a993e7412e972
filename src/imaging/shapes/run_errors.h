// What the trial of a shape measures over one run of pixels (bytes B G R):
// the source's distance from the painting as it stands and from what the
// shape would leave there, each summed over the three channels of every
// pixel, in one pass over the three runs.
#pragma once

#include <cstdint>

#include "imaging/ops/vector_width.h"

namespace mq {

struct RunErrors {
    long long before = 0;  // the sum of |source - painting|
    long long after = 0;   // the sum of |source - shape|
    bool operator==(const RunErrors&) const = default;
};

// The errors of `pixels` pixels of the source `s`, the painting `d` and the
// shape `t`, in vectors of 16 bytes, or 32 where the processor has AVX2
// and `width` allows it, the last bytes under a byte mask where it has
// AVX-512 and `width` is 64 (the same sums every way). Runs of a trial are
// a few hundred bytes at most: sixty-four bytes at a time measured slower.
class RunErrorsKernel {
public:
    explicit RunErrorsKernel(VectorWidth width = WidestVectors());

    RunErrors operator()(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* t, int pixels) const {
        return form_(s, d, t, pixels);
    }

    using Form = RunErrors (*)(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int);

private:
    Form form_;
};

}  // namespace mq
