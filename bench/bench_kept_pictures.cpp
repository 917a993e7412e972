// Reading a kept resource picture back from the cache folder, as a fresh
// process's first preview does (BM_ReadKeptPicture/N: the catalogue's N-th
// picture; 10 is the brush tips' sheet, the largest a preview reads).
#include <cstdlib>
#include <filesystem>

#include "bench_support.h"
#include "imaging/resources/catalogue.h"
#include "imaging/resources/resource_cache.h"

namespace mq::bench {
namespace {

template <class Picture>
Picture MakeNothing() {
    std::abort();  // the picture is kept before the timing starts
}

template <class Picture>
void ReadKept(benchmark::State& state, std::string_view name, const Picture& kept) {
    const std::filesystem::path folder = resources::ResourceCacheFolder();
    state.SetLabel(std::string(name));
    for (auto _ : state) {
        Picture picture = resources::ReadOrMake<Picture>(folder, name, &MakeNothing<Picture>);
        benchmark::DoNotOptimize(picture.bits());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kept.stride()) * kept.height());
}

void BM_ReadKeptPicture(benchmark::State& state) {
    const resources::ResourceEntry& entry = resources::AllResources()[static_cast<std::size_t>(state.range(0))];
    if (entry.picture)
        ReadKept(state, entry.name, entry.picture());
    else
        ReadKept(state, entry.name, entry.brush());
}
BENCHMARK(BM_ReadKeptPicture)->Arg(6)->Arg(10)->Arg(14)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
