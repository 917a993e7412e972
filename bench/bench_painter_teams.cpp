// The 3-D and the simulated brush strokes (effects 28 and 5) on the
// photograph with teams of a given number of helpers beside the calling
// thread, 0 being one thread: how their time falls with the cores they get.
// Every team paints the same picture; the effects themselves take the idle
// cores as they find them.
#include "bench_support.h"
#include "imaging/brush/brush3d_strokes.h"
#include "imaging/brush/simulated_strokes.h"
#include "imaging/ops/tile_team.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/effect_table.h"

namespace mq::bench {
namespace {

void AddTeams(benchmark::internal::Benchmark* b) {
    for (int helpers : {0, 1, 3, 7}) b->Arg(helpers);
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void BM_Brush3DStrokesWithTeam(benchmark::State& state) {
    BenchRun run;
    TileTeam team(TileTeam::Helpers{static_cast<std::size_t>(state.range(0))});
    Brush3DSettings settings{runs::DefaultParameters(28), resources::FindBrush("brush.3d")};
    settings.team = &team;
    Bitmap src, dst;
    for (auto _ : state) {
        state.PauseTiming();
        src = Photo();
        state.ResumeTiming();
        PaintBrush3DStrokes(src, dst, settings, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_Brush3DStrokesWithTeam)->Apply(AddTeams);

void BM_SimulatedBrushStrokesWithTeam(benchmark::State& state) {
    BenchRun run;
    TileTeam team(TileTeam::Helpers{static_cast<std::size_t>(state.range(0))});
    SimulatedStrokeSettings settings{runs::DefaultParameters(5),
                                     {resources::FindBrush("brush.simulated.large"),
                                      resources::FindBrush("brush.simulated.medium"),
                                      resources::FindBrush("brush.simulated.small")}};
    settings.team = &team;
    Bitmap dst;
    for (auto _ : state) {
        state.PauseTiming();
        dst = Photo();
        state.ResumeTiming();
        PaintSimulatedBrushStrokes(Photo(), dst, settings, run);
    }
    CountMegapixels(state, Photo());
}
BENCHMARK(BM_SimulatedBrushStrokesWithTeam)->Apply(AddTeams);

}  // namespace
}  // namespace mq::bench
