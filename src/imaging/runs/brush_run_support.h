// What the drivers of the brush-stroke effects share: the run context their
// engines take, the brush tips, and the source copy the engines may change.
#pragma once

#include <optional>

#include "imaging/brush/brush_tips.h"
#include "imaging/brush/engine_report.h"
#include "imaging/brush/random_strokes.h"
#include "imaging/effect_run.h"
#include "imaging/run_context.h"

namespace mq {

class BrushRun {
public:
    BrushRun(const RunInputs& in, RunEnvironment& env)
        : context_{env.run.host, env.run.random, env.run.caches}, in_(in) {}
    BrushRun(const BrushRun&) = delete;
    BrushRun& operator=(const BrushRun&) = delete;

    const RunContext& context() const { return context_; }
    // The tips, their sheet read when an engine first asks for them (the
    // pencil strokes never do).
    BrushTipPictures& tips() {
        if (!tips_) tips_.emplace(BrushTipPictures{in_.resources.pictureFor("brush.tips", context_.host), in_.customBrush, workingTip_});
        return *tips_;
    }

private:
    RunContext context_;
    const RunInputs& in_;
    // The working tip the engines leave; no later run reads it before
    // loading its own.
    Bitmap workingTip_;
    std::optional<BrushTipPictures> tips_;
};

// Effect 15's engine arguments, P1..P5 with the first size at most the
// second (a P1 lowered to P2 is reported as the slider's move), and what the
// engine reads of the panel.
RandomStrokeArguments RandomStrokeArgumentsOf(const EffectParameters& p, BrushEngineReport& report);
RandomStrokeSettings RandomStrokeSettingsOf(const RunInputs& in);

// The outcome of a brush driver whose engine has returned: stopped or
// completed, with the slider the engine corrected.
RunOutcome BrushRunOutcome(const RunEnvironment& env, const BrushEngineReport& report);

}  // namespace mq
