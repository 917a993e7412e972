/*
 * Draws one effect sample by looking up the effect's table row, building a headless run
 * environment with a freshly seeded generator and the photograph's mean colour, and running the
 * row's full driver on a copy of the photograph.
 */
#include "imaging/runs/effect_samples.h"

#include "imaging/busy_host.h"
#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/resources/synthetic_photo.h"
#include "imaging/runs/effect_table.h"

namespace mq {

namespace {

// Every sample starts a new generator from this seed, so a given effect draws the same sample on
// each call.
constexpr std::uint32_t kSampleSeed = 1969;

}  // namespace

Bitmap SamplePhotograph() { return resources::MakeSyntheticPhoto(kSampleSide, kSampleSide); }

Bitmap DrawEffectSample(int effect, const Bitmap& photo, EngineCaches& caches) {
    const runs::EffectRow& row = runs::EffectRowOf(effect);
    HeadlessHost headless;
    BusyHost host(headless);  // drawn as a full run draws it
    RandomGenerator random(kSampleSeed);
    RunView view;
    RunEnvironment env{{host, random, caches}, view};
    const RunResources resources = RunResources::Catalogue();
    MeanColour mean;
    ComputeMeanColour(photo, mean);
    const RunInputs in{photo, runs::DefaultParameters(effect), {}, mean, false, resources};
    Bitmap sample = photo;
    // The run's outcome is dropped; only the drawn picture is returned to the caller.
    EndingAtAStoppedFetch(env, [&] { return row.draw(in, sample, env); });
    return sample;
}

}  // namespace mq
