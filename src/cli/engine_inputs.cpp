#include "cli/engine_inputs.h"

#include "cli/effect_defaults.h"
#include "imaging/resources/catalogue.h"

namespace mq::cli {

Bitmap TextureTile(const FinishOptions& finish) {
    return BuildTextureTile(resources::FindPicture("paper.textures"), finish.textureIndex);
}

EngineFinish::EngineFinish(const FinishOptions& finish) {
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
    return {runs::DefaultParameters(effect), {255, effect == effect::kLinearHalftoning ? 360 : 255, 100, 255, 255}};
}

}  // namespace mq::cli
