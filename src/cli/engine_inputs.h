// What mq-render hands an engine besides its pictures: the five parameters,
// the finishing options and the source's mean colour, as the program would.
#pragma once

#include "cli/op_registry.h"
#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/soften_and_texture.h"

namespace mq::cli {

// The texture tile of paper --texture N.
Bitmap TextureTile(const FinishOptions& finish);

// The finishing options with the tile they point at; the tile is cut only
// when the texture option is on.
class EngineFinish {
public:
    explicit EngineFinish(const FinishOptions& finish);
    EngineFinish(const EngineFinish&) = delete;
    EngineFinish& operator=(const EngineFinish&) = delete;

    const FinishingOptions& options() const { return options_; }

private:
    Bitmap tile_;
    FinishingOptions options_;
};

// The engine's picture of the source with the run's finishing options:
// draw(result, options) calls the engine, result starting empty.
template <class Draw>
Bitmap RenderFinished(const OpContext& context, Draw&& draw) {
    const EngineFinish finish(context.finish);
    Bitmap result;
    draw(result, finish.options());
    return result;
}

// The source's mean colour, as the program measures it on every new source.
MeanColour SourceMean(const Bitmap& source);

// The sliders of effect `effect` for its row: the effect's defaults and the
// ranges of its sliders on the settings panel.
OpSliders EffectSliders(int effect);

}  // namespace mq::cli
