#include "cli/engine_inputs.h"

#include <string>

#include "cli/command_line.h"
#include "cli/effect_defaults.h"
#include "imaging/resources/catalogue.h"

namespace mq::cli {

Bitmap TextureTile(const FinishOptions& finish) {
    return BuildTextureTile(resources::FindPicture("Repository.Form4ImageList1"), finish.textureIndex);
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

EffectParameters EngineParameters(const OpContext& context, int effect) {
    if (!context.paramsGiven) return DefaultParameters(effect);
    const int kMaximum[5] = {255, effect == effect::kLinearHalftoning ? 360 : 255, 100, 255, 255};
    for (int k = 0; k < 5; ++k)
        if (context.params[k] < 0 || context.params[k] > kMaximum[k])
            throw UsageError("P" + std::to_string(k + 1) + " = " + std::to_string(context.params[k]) +
                             " is not 0.." + std::to_string(kMaximum[k]));
    const auto& p = context.params;
    return {p[0], p[1], p[2], p[3], p[4]};
}

}  // namespace mq::cli
