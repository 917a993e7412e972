// The matched brush-stroke engine: copies of one tip in ten orientations,
// each stamped where it covers the most uniform colour, in the mean colour
// under it.
#pragma once

#include "imaging/brush/brush_tips.h"
#include "imaging/brush/match_kernel.h"
#include "imaging/host.h"
#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

#include <vector>

namespace mq {

// What the engine reads of the settings panel and the run besides its
// arguments.
struct MatchedStrokeSettings {
    int p2 = 0;            // the stroke cooldown after a close match: 33 - P2 div 8 pixels
    int p3 = 0;            // the stamping threshold: ink x (125 - P3) div 5
    int effectIndex = 20;  // 20 shows its passes in the preview and reports them; 4 reports its grid pass
    TileTeam* team = nullptr;  // shares the rows of the edge map and the colour planes; none: one thread
};

// Paints Dst (Src's size, painted over in place) with the working tip turned
// by 0, 18, ..., 162 degrees. Seeds the run's generator with 1969, so a call repeats its
// strokes. A stamping pass tries randomly chosen pixels (Random(chanceRange)
// >= 97 - edge strength, no stroke cooldown pending): at each it keeps the
// orientation with the smallest colour error under the tip and stamps it,
// jittered, when the error is below the threshold. A grid pass then stamps in
// every cell of brushSize up to strokesPerCell + 1 of the best matches found
// there, the best on top. An odd brushSize is raised by one.
//
// The working tip is the user's brush when one is ticked, else the sheet cell
// at column 1, row 2 for pass 1 and row 7 for any other pass; it is left in
// `tips.workingTip`. A stop requested at the start changes nothing; one seen
// at a tried pixel or after a grid cell returns with the strokes so far.
//
// Throws std::invalid_argument unless Src and Dst have one size and brushSize
// is 1..256.
void PaintMatchedBrushStrokes(const Bitmap& src, Bitmap& dst, int brushSize, int strokesPerCell,
                              int chanceRange, int pass, const MatchedStrokeSettings& settings,
                              BrushTipPictures& tips, const RunContext& run);

// What the engine reads of its source besides the picture: its colour
// planes and its edge map (per channel |c - mean of the 8 neighbours|, the
// three averaged), made once for a picture several calls paint from.
struct MatchedSource {
    SourcePlanes planes;
    std::vector<std::uint8_t> edges;
    // The events are let in between the two.
    MatchedSource(const Bitmap& src, TileTeam& team, RenderHost& host);
};

// The same from a source made of Src beforehand.
void PaintMatchedBrushStrokesFrom(const MatchedSource& source, const Bitmap& src, Bitmap& dst, int brushSize,
                                  int strokesPerCell, int chanceRange, int pass, const MatchedStrokeSettings& settings,
                                  BrushTipPictures& tips, const RunContext& run);

}  // namespace mq
