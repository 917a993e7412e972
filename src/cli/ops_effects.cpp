// mq-render's whole effects, "effect:N": the effect's driver with the
// headless host, the finishing options from --soften and --texture, then the
// last step of a completed run without a frame, as the program runs them.
// The result picture the driver finds is --result, or else the input, as
// both panes hold it after a picture is opened.
#include <stdexcept>
#include <string>

#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/runs/effect_drivers.h"
#include "imaging/runs/last_step.h"

namespace mq::cli {

namespace {

// The run's host as the program's is while a run owns the pictures: busy.
class RunningHost : public RenderHost {
public:
    explicit RunningHost(RenderHost& host) : host_(host) {}
    bool previewMode() const override { return host_.previewMode(); }
    bool stopRequested() const override { return host_.stopRequested(); }
    bool busy() const override { return true; }
    bool paintingFrame() const override { return host_.paintingFrame(); }
    bool manualBrushMode() const override { return host_.manualBrushMode(); }
    void pump() override { host_.pump(); }
    void showProgress(int step, int steps, int pass, int passes) override {
        host_.showProgress(step, steps, pass, passes);
    }
    Bitmap* previewPicture() override { return host_.previewPicture(); }
    void previewChanged() override { host_.previewChanged(); }
    void refreshResult() override { host_.refreshResult(); }
    void setBusyCursor(bool on) override { host_.setBusyCursor(on); }
    void reportOutOfMemory() override { host_.reportOutOfMemory(); }

private:
    RenderHost& host_;
};

Bitmap RunEffect(OpContext& c, const EffectDriverEntry& driver) {
    RunView view;
    RunningHost host(c.run.host);
    RunEnvironment env{{host, c.run.random, c.run.caches}, view};
    const EngineFinish finish(c.finish);
    const RunResources resources = RunResources::Catalogue();
    const RunInputs in{c.source, c.params, finish.options(), SourceMean(c.source),
                       false, resources};
    Bitmap result = c.previousResult ? *c.previousResult : c.source;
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
                      [&driver](OpContext& c) { return RunEffect(c, driver); },
                      {},
                      true});
}

}  // namespace mq::cli
