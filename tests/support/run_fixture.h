// The program around an effect run, for driver tests: a recording host, the
// run's generator seeded with 11, caches of the run's own, a view that
// records what the run showed on the panes, and the catalogue's resource
// pictures.
#pragma once

#include <string>
#include <vector>

#include "imaging/runs/effect_run.h"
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

}  // namespace mq::test
