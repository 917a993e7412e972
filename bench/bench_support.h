// Shared pieces of the benchmarks: the photograph, made once, and the
// megapixels-per-second counter every benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

#include "imaging/picture.h"

namespace mq::bench {

// The 6-megapixel photograph, made on first use and kept for the whole run.
const Bitmap& Photo();

// Reports megapixels per second for `pixels` pixels handled per iteration.
inline void CountMegapixels(benchmark::State& state, long long pixels) {
    state.counters["MP/s"] =
        benchmark::Counter(double(pixels) * double(state.iterations()) / 1e6,
                           benchmark::Counter::kIsRate);
}

// The same for the pixels of one picture per iteration.
inline void CountMegapixels(benchmark::State& state, const Bitmap& bmp) {
    CountMegapixels(state, 1LL * bmp.width() * bmp.height());
}

}  // namespace mq::bench
