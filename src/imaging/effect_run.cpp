/*
 * Ties a run's resource lookups to fetching that lets the host's events in, and turns a fetch cut
 * short by a stop into an ordinary stopped outcome. pictureFor and brushFor tell the fetch whether
 * the name is missing from memory. Catalogue binds the three lookups to the resource catalogue.
 * EndOfRun and EndingAtAStoppedFetch build the outcome from the host's stop flag alone.
 */
#include "imaging/effect_run.h"

#include <string>

#include "imaging/ops/engine_progress.h"
#include "imaging/resources/catalogue.h"
#include "imaging/resources/fetching.h"

namespace mq {

// The fetches hold their own copies of the lookup and the name: a stopped
// run leaves them running after the run's resources are gone.
const Bitmap& RunResources::pictureFor(std::string_view name, RenderHost& host) const {
    // An empty atHand counts every picture as in memory, so the fetch is told nothing is missing;
    // the fetched lambda's pointer is dereferenced here.
    return *resources::FetchLettingEventsIn(host, atHand && !atHand(name),
                                            [picture = picture, name = std::string(name)] { return &picture(name); });
}

const BrushBitmap& RunResources::brushFor(std::string_view name, RenderHost& host) const {
    return *resources::FetchLettingEventsIn(host, atHand && !atHand(name),
                                            [brush = brush, name = std::string(name)] { return &brush(name); });
}

RunResources RunResources::Catalogue() {
    return {[](std::string_view name) -> const Bitmap& { return resources::FindPicture(name); },
            [](std::string_view name) -> const BrushBitmap& { return resources::FindBrush(name); },
            [](std::string_view name) { return resources::IsAtHand(name); }};
}

// Only the stop flag is read: every other field keeps its default, so there is no error, no effect
// index and no slider moves.
RunOutcome EndOfRun(const RunEnvironment& env) {
    RunOutcome outcome;
    if (EngineProgress(env.run.host).stopped()) outcome.end = RunEnd::Stopped;
    return outcome;
}

RunOutcome EndingAtAStoppedFetch(RunEnvironment& env, const std::function<RunOutcome()>& draw) {
    try {
        return draw();
    } catch (const resources::FetchStopped&) {
        env.view.showResult();
        return EndOfRun(env);
    }
}

}  // namespace mq
