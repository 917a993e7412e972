// Shared pieces of the benchmarks: the photograph, made once, and the
// megapixels-per-second counter every benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "imaging/headless_host.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq::bench {

// The run context of a benchmark: a headless host, a generator seeded with
// `seed` and caches of its own, which an engine fills on its first
// (untimed or timed) use as the program's would.
class BenchRun {
public:
    explicit BenchRun(std::uint32_t seed = 0) : random(seed), context_{host, random, caches} {}
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    operator const RunContext&() const { return context_; }

    HeadlessHost host;
    RandomGenerator random;
    EngineCaches caches;

private:
    RunContext context_;
};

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
