// mq-render's paper operations: the soften-and-texture finish and the
// texture step on its own, with the paper chosen by --texture N.
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/ops/soften_and_texture.h"

namespace mq::cli {

namespace {

Bitmap RunSoftenAndTexture(OpContext& c) {
    // RenderFinished hands over a fresh result and the run's finishing options, and
    // ApplySoftenAndTexture fills it from the source.
    return RenderFinished(c, [&](Bitmap& result, const FinishingOptions& finish) {
        ApplySoftenAndTexture(c.source, result, finish);
    });
}

Bitmap RunPaperTexture(OpContext& c) {
    // The tile is chosen by --texture in c.finish.
    const Bitmap tile = TextureTile(c.finish);
    // The texture step works in place, so it is given a copy of the source.
    Bitmap result = c.source;
    // Arguments 0 to 2 are the strengths, by default 64, 128 and 256, and --strength chooses one
    // of them; a nonzero fourth argument picks FullTile, zero picks TileLessOne.
    ApplyPaperTexture(result, tile, {c.args[0], c.args[1], c.args[2]}, c.finish.strength,
                      c.args[3] ? TexturePeriod::FullTile : TexturePeriod::TileLessOne);
    return result;
}

}  // namespace

void RegisterTextureOps(OpRegistry& registry) {
    registry.add({"ApplySoftenAndTexture", {}, std::nullopt,
                  "the common finish: a copy, softened with --soften, textured with --texture N "
                  "--strength S (64/128/256, tile period 255)",
                  RunSoftenAndTexture});
    registry.add({"ApplyPaperTexture",
                  {{"strength0", 0, 1024}, {"strength1", 0, 1024}, {"strength2", 0, 1024}, {"fullTile", 0, 1}},
                  std::nullopt,
                  "the texture step of paper --texture N at --strength S (item 0..2 of the "
                  "strengths); fullTile 1 repeats every 256 pixels, 0 every 255",
                  RunPaperTexture,
                  {64, 128, 256, 1}});
}

}  // namespace mq::cli
