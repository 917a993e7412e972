// "Painting 8 (expressive brushstrokes)": large matched strokes over the
// photograph, sharpened, then smaller strokes gathering on edges, with the
// local contrast raised before and after.
#pragma once

#include "imaging/brush/brush_tips.h"
#include "imaging/brush/engine_report.h"
#include "imaging/effect_parameters.h"
#include "imaging/host.h"
#include "imaging/ops/colour.h"
#include "imaging/ops/tile_team.h"
#include "imaging/run_context.h"

namespace mq {

// The stroke size, density and strokes a cell of one call of the matched
// engine.
struct MatchedPassArguments {
    int brushSize, strokesPerCell, chanceRange, pass;
    bool operator==(const MatchedPassArguments&) const = default;
};

// The coarse pass: size P1 div 4 + 15, P3 x size² div 256 strokes a cell,
// chance range P2 div 4 + 98. The detail pass (only when P5 > 0): size x 100
// div 185, the same strokes a cell, chance range P5 div 3 + 25.
MatchedPassArguments CoarsePassArguments(const EffectParameters& params);
MatchedPassArguments DetailPassArguments(const EffectParameters& params);

// Src holds the colours to paint from and has its local contrast raised in
// place by P4 div 5 percent; Dst (a copy of Src, the same size) is painted
// over. Both passes seed the run's generator with 1969. A stop during the coarse pass
// ends the engine after it, unsharpened; one during the detail pass still
// raises the final contrast by P4 div 4. The report claims effect 20, and
// outside preview mode the busy flag.
BrushEngineReport ExpressivePainting(Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                     const MeanColour& mean, BrushTipPictures& tips, const RunContext& run);
// The same with the filters and the strokes' maps shared by the team; every
// team gives the same pictures.
BrushEngineReport ExpressivePaintingOn(TileTeam& team, Bitmap& src, Bitmap& dst, const EffectParameters& params,
                                       const MeanColour& mean, BrushTipPictures& tips, const RunContext& run);

}  // namespace mq
