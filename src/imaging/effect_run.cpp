#include "imaging/effect_run.h"

#include "imaging/ops/engine_progress.h"
#include "imaging/resources/catalogue.h"

namespace mq {

RunResources RunResources::Catalogue() {
    return {[](std::string_view name) -> const Bitmap& { return resources::FindPicture(name); },
            [](std::string_view name) -> const BrushBitmap& { return resources::FindBrush(name); }};
}

RunOutcome EndOfRun(const RunEnvironment& env) {
    RunOutcome outcome;
    if (EngineProgress(env.run.host).stopped()) outcome.end = RunEnd::Stopped;
    return outcome;
}

}  // namespace mq
