/*
 * Prepares what engines take besides pictures: the paper texture tile, finishing options that
 * point at that tile, the source's mean colour, and an effect's slider defaults with their ranges.
 */
#include "cli/engine_inputs.h"

#include "imaging/runs/effect_catalogue.h"
#include "imaging/resources/catalogue.h"

namespace mq::cli {

Bitmap TextureTile(const FinishOptions& finish) {
    return BuildTextureTile(resources::FindPicture("paper.textures"), finish.textureIndex);
}

EngineFinish::EngineFinish(const FinishOptions& finish) {
    // tile_ is filled before options_ takes its address. The class cannot be copied, so that
    // pointer always refers to this object's own tile.
    if (finish.texture) tile_ = TextureTile(finish);
    options_ = {.soften = finish.soften,
                .texture = finish.texture,
                .strengthIndex = finish.strength,
                .tile = finish.texture ? &tile_ : nullptr};
}

MeanColour SourceMean(const Bitmap& source) {
    MeanColour mean;
    ComputeMeanColour(source, mean);
    return mean;
}

OpSliders EffectSliders(int effect) {
    OpSliders sliders{runs::DefaultParameters(effect), {}};
    // Each slider range comes from the catalogue for this effect.
    for (int k = 0; k < runs::kParamCount; ++k) sliders.ranges[k] = runs::SliderRangeOf(effect, k);
    return sliders;
}

}  // namespace mq::cli
