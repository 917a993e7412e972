// mq-render's whole effects, "effect:N": the effect's driver with the
// headless host, the finishing options from --soften and --texture, then the
// last step of a completed run without a frame, as the program runs them.
#include <stdexcept>
#include <string>

#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/runs/effect_drivers.h"
#include "imaging/runs/last_step.h"

namespace mq::cli {

namespace {

Bitmap RunEffect(OpContext& c, const EffectDriverEntry& driver) {
    RunView view;
    RunEnvironment env{c.run, view};
    const EngineFinish finish(c.finish);
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in{c.source, c.params, finish.options(), SourceMean(c.source),
                       false, resources};
    Bitmap result;
    const RunOutcome outcome = driver.run(in, result, env);
    if (outcome.end == RunEnd::Failed) throw std::runtime_error(outcome.error);
    if (outcome.end == RunEnd::Completed || outcome.end == RunEnd::Converged) {
        FrameTools noTools;
        FrameCompletedRun(result, c.source.width(), c.source.height(), FrameChoice{}, noTools);
    }
    return result;
}

}  // namespace

void RegisterEffectOps(OpRegistry& registry) {
    for (const EffectDriverEntry& driver : AvailableEffectDrivers())
        registry.add({"effect:" + std::to_string(driver.effect),
                      {},
                      EffectSliders(driver.effect),
                      "the whole effect " + std::to_string(driver.effect) + " (" + std::string(driver.name) +
                          "), with --soften and --texture; --params defaults to the effect's own",
                      [&driver](OpContext& c) { return RunEffect(c, driver); }});
}

}  // namespace mq::cli
