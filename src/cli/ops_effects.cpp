// mq-render's whole effects, "effect:N": the effect's driver with the
// headless host (busy, as the program is while a driver runs), the finishing
// options from --soften and --texture, then the last step of a completed run
// with the frame of --frame, as the program runs them. The result picture the driver
// finds is --result, or else the input, as both panes hold it after a
// picture is opened.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/effect_names.h"
#include "cli/engine_inputs.h"
#include "cli/frame_option.h"
#include "cli/op_registry.h"
#include "imaging/busy_host.h"
#include "imaging/finish/last_step.h"
#include "imaging/runs/effect_table.h"
#include "imaging/runs/memory_checked_run.h"
#include "imaging/runs/run_memory.h"

namespace mq::cli {

namespace {

Bitmap RunEffect(OpContext& c, int effect, const runs::EffectRow& row) {
    const std::optional<std::uint64_t> memoryFree = c.memoryCounted ? std::nullopt : std::optional(FreeMemoryBytes());
    Bitmap result;
    const RunOutcome outcome = MemoryCheckedRun(effect, c.source, c.params.P2, memoryFree, [&] {
        RunView view;
        BusyHost busy(c.run.host);  // the program sets Busy around every driver
        RunEnvironment env{{busy, c.run.random, c.run.caches}, view};
        const EngineFinish finish(c.finish);
        const RunResources resources = RunResources::Catalogue();
        const RunInputs in{c.source, c.params, finish.options(), SourceMean(c.source), false, resources};
        result = c.previousResult ? *c.previousResult : c.source;
        return EndingAtAStoppedFetch(env, [&] { return row.draw(in, result, env); });
    });
    if (outcome.end == RunEnd::Failed) throw std::runtime_error(outcome.error);
    if (outcome.end == RunEnd::Completed || outcome.end == RunEnd::Converged) {
        FrameRunResult(result, c.source, c.frame ? *c.frame : FrameOptions{}, c.run);
    }
    return result;
}

}  // namespace

void RegisterEffectOps(OpRegistry& registry) {
    for (int effect = 0; effect < runs::kEffectCount; ++effect) {
        const runs::EffectRow& row = runs::EffectRowOf(effect);
        registry.add({"effect:" + std::to_string(effect),
                      {},
                      EffectSliders(effect),
                      EffectPanelName(effect) + ": the whole effect " + std::to_string(effect) + " (" +
                          std::string(row.routine) +
                          "), with --soften and --texture; --params defaults to the effect's own",
                      [effect, &row](OpContext& c) { return RunEffect(c, effect, row); },
                      {},
                      true});
    }
}

}  // namespace mq::cli
