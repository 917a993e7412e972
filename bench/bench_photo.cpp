#include "bench_support.h"
#include "synthetic_photo.h"

namespace mq::bench {

const Bitmap& Photo() {
    static const Bitmap photo = MakeSyntheticPhoto();
    return photo;
}

namespace {

// The cost of a plain copy of the photograph, the yardstick for the others.
void BM_CopyPhoto(benchmark::State& state) {
    const Bitmap& photo = Photo();
    for (auto _ : state) {
        Bitmap copy = photo;
        benchmark::DoNotOptimize(copy.bits());
    }
    CountMegapixels(state, photo);
}
BENCHMARK(BM_CopyPhoto)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
