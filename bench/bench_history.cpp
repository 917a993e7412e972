// The undo history on the 6-megapixel photograph: storing a step (what the
// command waits for: the picture's copy, its JPEG at quality 95 being made
// on a thread meanwhile) and undoing one (decoding the previous snapshot). BM_EncodeJpeg and BM_DecodeJpeg give the codec's own figures.
#include "bench_support.h"
#include "imaging/history/undo_history.h"

namespace mq::bench {
namespace {

// The two start steps and one result step, all of the photograph.
void Start(UndoHistory& history) {
    history.SaveToHistory(kSourceStep, Photo(), "photo.jpg");
    history.SaveToHistory(kResultStep, Photo(), "");
    history.SaveToHistory(kResultStep, Photo(), "Pencil sketch");
}

// Each stored step is undone outside the timing, so the next store discards
// it and the history keeps its size.
void BM_HistoryStoreStep(benchmark::State& state) {
    UndoHistory history;
    Start(history);
    for (auto _ : state) {
        history.SaveToHistory(kResultStep, Photo(), "Pencil sketch");
        state.PauseTiming();
        history.undo();
        state.ResumeTiming();
    }
    CountMegapixels(state, Photo());
}

void BM_HistoryUndoStep(benchmark::State& state) {
    UndoHistory history;
    Start(history);
    for (auto _ : state) {
        std::optional<RestoredSnapshot> restored = history.undo();
        benchmark::DoNotOptimize(restored->picture.bits());
        state.PauseTiming();
        history.redo();
        state.ResumeTiming();
    }
    CountMegapixels(state, Photo());
}

BENCHMARK(BM_HistoryStoreStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndoStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mq::bench
