// The program around an effect run, for driver tests: a recording host, the
// run's generator seeded with 11, caches of the run's own, a view that
// records what the run showed on the panes, and the catalogue's resource
// pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/effect_run.h"
#include "imaging/runs/effect_table.h"
#include "support/recording_host.h"

namespace mq::test {

class RecordingView : public RunView {
public:
    // "recentre", "hide", "show", in the order the run asked.
    std::vector<std::string> calls;

    void recentre() override { calls.push_back("recentre"); }
    void hideResult() override { calls.push_back("hide"); }
    void showResult() override { calls.push_back("show"); }
};

struct RunFixture {
    RecordingHost host;
    RandomGenerator random;
    EngineCaches caches;
    RecordingView view;
    RunResources resources = RunResources::Catalogue();
    RunEnvironment env{{host, random, caches}, view};

    RunFixture() {
        host.isBusy = true;  // a full run is busy
        random.setSeed(11);
    }

    RunInputs inputs(const Bitmap& source, EffectParameters params, FinishingOptions finish = {}) const {
        return RunInputs{source, params, finish, MeanColour{}, false, resources};
    }
};

// When a driver test raises the stop flag.
enum class StopAt { Never, Start, FirstPump };

// What one effect run did: the result, how the run ended, what it showed on
// the panes and the generator's seed afterwards.
struct DrawnRun {
    Bitmap result;
    RunOutcome outcome;
    std::vector<std::string> view;
    std::uint32_t seedAfter = 0;
};

// Runs the driver of `effect` with the soften finish on, starting from the
// previous result `previous`.
inline DrawnRun DrawEffect(int effect, const EffectParameters& params, const Bitmap& source, Bitmap previous,
                           StopAt stop = StopAt::Never) {
    RunFixture run;
    run.host.stop = stop == StopAt::Start;
    run.host.stopAtPump = stop == StopAt::FirstPump ? 1 : 0;
    DrawnRun drawn;
    drawn.result = std::move(previous);
    drawn.outcome = runs::EffectRowOf(effect).draw(run.inputs(source, params, {true}), drawn.result, run.env);
    drawn.view = run.view.calls;
    drawn.seedAfter = run.random.seed();
    return drawn;
}

}  // namespace mq::test
