// One retouch stroke per effect on the 6-megapixel photograph as its own
// result, with a 100-pixel brush dragged 200 pixels at full opacity and the
// effect's default parameters (BM_RetouchStroke/N): the time from the
// release (its last stamp) to the blended result, as the user waits for
// it. The press and the drag's stamps are not counted; one stroke before
// the timed ones fills the caches as the program's first stroke would.
#include "bench_support.h"
#include "cli/engine_inputs.h"
#include "imaging/brush/retouch_stroke.h"
#include "imaging/busy_host.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/retouch_renderings.h"

namespace mq::bench {
namespace {

// The program's host during a stroke: busy, the retouch brush active.
class StrokeHost final : public BusyHost {
public:
    using BusyHost::BusyHost;
    bool manualBrushMode() const override { return true; }
};

struct StrokeBench {
    explicit StrokeBench(int effect) : effect(effect) {}

    void press() {
        stroke.begin(result, shape, 100, false);
        for (int x = 1400; x < 1600; x += 10) stroke.stamp(result, x, 1000, 100);
    }
    void release() {
        stroke.stamp(result, 1600, 1000, 100);
        FinishStroke(stroke, result, source, 0, 0, effect == 13, [&](Bitmap& area, Bitmap& dst) {
            const RunInputs in{area, runs::DefaultParameters(effect), {}, mean, false, resources};
            RenderStroke(effect, {in, source.width()}, dst, env);
        });
    }

    int effect;
    const Bitmap& source = Photo();
    BenchRun run{1};
    StrokeHost host{run.host};
    RunView view;
    RunEnvironment env{{host, run.random, run.caches}, view};
    RunResources resources = RunResources::Catalogue();
    MeanColour mean = cli::SourceMean(source);
    Bitmap result = source;
    const Bitmap shape = RetouchTipShape();
    RetouchStroke stroke;
};

void BM_RetouchStroke(benchmark::State& state) {
    StrokeBench bench(static_cast<int>(state.range(0)));
    bench.press();
    bench.release();
    for (auto _ : state) {
        state.PauseTiming();
        bench.press();
        state.ResumeTiming();
        bench.release();
    }
}

BENCHMARK(BM_RetouchStroke)->DenseRange(0, runs::kEffectCount - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mq::bench
