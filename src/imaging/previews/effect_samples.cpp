/*
 * Draws the effect list's sample pictures. DrawEffectSample looks up the effect's driver and
 * builds a headless environment around a freshly seeded generator, an empty view and the program's
 * caches. It then runs the driver at the effect's catalogue defaults, with the photograph's mean
 * colour, on a copy of the photograph.
 */
#include "imaging/previews/effect_samples.h"

#include "imaging/headless_host.h"
#include "imaging/ops/colour.h"
#include "imaging/resources/synthetic_photo.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/effect_drivers.h"

namespace mq {

namespace {

// Every call starts a new generator from this fixed seed, so each sample repeats its draws.
constexpr std::uint32_t kSampleSeed = 1969;

}  // namespace

Bitmap SamplePhotograph() { return resources::MakeSyntheticPhoto(kSampleSide, kSampleSide); }

std::optional<Bitmap> DrawEffectSample(int effect, const Bitmap& photo, EngineCaches& caches) {
    const EffectDriverEntry* driver = FindEffectDriver(effect);
    if (!driver) return std::nullopt;
    HeadlessHost host;
    // This generator belongs to this call, not to the program.
    RandomGenerator random(kSampleSeed);
    RunView view;
    RunEnvironment env{{host, random, caches}, view};
    const RunResources resources = RunResources::Catalogue();
    const runs::ParamRow& d = runs::Effect(effect).defaults;
    MeanColour mean;
    ComputeMeanColour(photo, mean);
    // Only the first five default parameters are passed in.
    const RunInputs in{photo, {d[0], d[1], d[2], d[3], d[4]}, {}, mean, false, resources};
    // The driver draws over a copy the photograph's size, and its outcome is discarded.
    Bitmap sample = photo;
    driver->run(in, sample, env);
    return sample;
}

}  // namespace mq
