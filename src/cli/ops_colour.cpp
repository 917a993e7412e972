// mq-render's colour engines: the vivify engine, the colour ink of
// "Cartoon 2", the vintage photo and its vignette, each on a copy of the
// input with the effect's defaults unless --params are given. The merge
// needs a previous result and runs as effect:13 with --result.
#include "cli/effect_defaults.h"
#include "cli/engine_inputs.h"
#include "cli/op_registry.h"
#include "imaging/region/colour_ink.h"
#include "imaging/region/sepia.h"
#include "imaging/region/vignette.h"
#include "imaging/region/vivify_image.h"
#include "imaging/resources/catalogue.h"

namespace mq::cli {

namespace {

constexpr int kVivify = 12, kVintagePhoto = 19;

Bitmap RunVivify(OpContext& c) {
    Bitmap work = c.source, dst;
    VivifyImage(work, dst, c.params, SourceMean(c.source), c.run);
    return dst;
}

Bitmap RunColourInk(OpContext& c) {
    return RenderFinished(c, [&](Bitmap& dst, const FinishingOptions& finish) {
        Bitmap work = c.source;
        PaintColourInk(work, dst, c.params, SourceMean(c.source), finish, c.run);
    });
}

Bitmap RunSepia(OpContext& c) {
    Bitmap work = c.source, dst;
    PaintSepia(work, dst, c.params, resources::FindPicture("paper.aged"), c.run);
    return dst;
}

Bitmap RunVignette(OpContext& c) {
    Bitmap bmp = c.source;
    AddVignette(bmp);
    return bmp;
}

}  // namespace

void RegisterColourOps(OpRegistry& registry) {
    registry.add({"VivifyImage", {}, EffectSliders(kVivify),
                  "inked contours and livelier colours, without the finish; P1 edge threshold, P2 gradient gain, "
                  "P3 saturation (50 neutral), P4 brightness of flat areas, P5 local contrast",
                  RunVivify});
    registry.add({"PaintColourInk", {}, EffectSliders(effect::kCartoon2),
                  "flat colours with black ink lines, the paper printed by --texture; P1 colour tolerance, P2 ink "
                  "threshold, P3 flattening passes less one, P4 brightness",
                  RunColourInk});
    registry.add({"PaintSepia", {}, EffectSliders(kVintagePhoto),
                  "the vintage photo without the finish: vignette, smoothing, paper grain, sepia tone; P1 tone, P2 "
                  "smoothing, P3 grain, P4 colour, P5 brightness",
                  RunSepia});
    registry.add({"AddVignette", {}, std::nullopt, "darkens the corners by rings of an elliptic mask", RunVignette});
}

}  // namespace mq::cli
