// The watercolour painter of painting 1: the colours of the photograph run
// into each other by a random walk between similar neighbours, then
// brightness, saturation and local contrast are adjusted, a layer of dark
// brush strokes along the edges is multiplied in and the watercolour paper
// is printed into the colours.
#pragma once

#include <future>

#include "imaging/brush/brush_tips.h"
#include "imaging/effect_parameters.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

// The paper table the painter prints at its very end: at hand, or still
// being made (the paper picture is synthesised on first use) and waited for
// only when the print needs it.
class PaperLater {
public:
    PaperLater(const PaperTable& ready) : ready_(&ready) {}  // NOLINT: a table at hand converts
    explicit PaperLater(std::shared_future<PaperTable> coming) : coming_(std::move(coming)) {}
    const PaperTable& get() const { return ready_ ? *ready_ : coming_.get(); }

private:
    const PaperTable* ready_ = nullptr;
    std::shared_future<PaperTable> coming_;
};

// What the painter reads besides its pictures.
struct WatercolourSettings {
    EffectParameters params;     // tolerance, strokes, sweeps less one, brightness, paper
    FinishingOptions finish;     // the edge strokes' soften and texture options
    MeanColour mean;             // of the source, for the local contrast
    PaperLater paper;            // the watercolour paper table with its mean
    // The result picture a full run shows the walk in after every sweep from
    // the fourth on (nullptr: none, as in the preview).
    Bitmap* shownIn = nullptr;
};

enum class WatercolourEnd { Completed, Stopped, OutOfMemory };

// Paints Src into Dst (made Src's size; its content on entry does not
// matter). With P2 > 10 the stroke layer comes first: edge strokes of
// intensity P2 div 20 + 180 and length P2 div 20 + 15, their local contrast
// raised, matched strokes of 10 pixels over them (which seed the generator
// with 1969), and the layer's local contrast raised. The walk makes P3 + 1
// sweeps of W x H + 1 steps over a copy of Src; it tests the stop flag after
// every step and then returns with Dst as far as it got. Pictures under
// 3 x 3 pixels have no inner pixel to walk from: Dst becomes a copy of Src.
//
// Running out of memory ends the painter with the work pictures released
// and the progress display closed; the caller reports the failure. The busy
// flag is left to the caller.
WatercolourEnd PaintWatercolour(const Bitmap& src, Bitmap& dst, const WatercolourSettings& settings,
                                BrushTipPictures& tips, const RunContext& run);
// The same with the filters, the steps after the walk and the walk's
// pictures in the result shared by the team; every team gives the same
// pictures.
WatercolourEnd PaintWatercolourOn(TileTeam& team, const Bitmap& src, Bitmap& dst, const WatercolourSettings& settings,
                                  BrushTipPictures& tips, const RunContext& run);

// Advances the generator by `draws` draws at once, as that many Random(1)
// calls would (their results are always 0).
void SkipDraws(RandomGenerator& random, std::uint64_t draws);

}  // namespace mq
