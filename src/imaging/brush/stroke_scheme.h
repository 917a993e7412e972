// The scheme the random brush strokes and the pencil strokes share: stamps of
// a turned tip, from large to small, filled with the mean source colour under
// them and kept only when they bring the painting closer to the source; then
// an edge layer darkens the painting. What sets the two engines apart is
// data here.
#pragma once

#include <cstdint>

#include "imaging/brush/brush_tips.h"
#include "imaging/host.h"
#include "imaging/ops/tile_team.h"
#include "imaging/ops/soften_and_texture.h"
#include "imaging/picture.h"
#include "imaging/run_context.h"

namespace mq {

struct StrokeScheme {
    int startSize = 0;
    int minSize = 0;                // the loop runs while the size is at least minSize + 5
    std::int64_t budget = 0;        // pixel-attempts at every size
    int pickTolerance = 0;          // a point qualifies when |Src red - Dst red| reaches it
    int multiplier = 0;             // threshold = (current error div 1024) x multiplier
    Rgb canvas;
    bool firstPhase = false;        // early strokes of the unturned first tip, easily accepted
    std::int64_t firstCounter = 1;  // the attempt counter before the first iteration
    bool drawEdges = true;          // the edge layer gets the edge strokes
    // The current error starts at (precision - 255) x half the tip's width,
    // 0 when this is off.
    bool precisionOffset = false;
    int precision = 0;
    int pumpEvery = 2000;           // attempts between two pumps
    bool previewBeforePump = false;
    int edgeStrength = 0;           // edge darkening, in 300ths
};

// Where the tips come from: the sheet (a random tile at every tip change, or
// the user's brush) or one pencil tip, scaled bilinearly.
struct StrokeTips {
    BrushTipPictures* brushes = nullptr;
    const Bitmap* pencil = nullptr;
};

// Paints Dst (given Src's size, filled with the canvas colour) as the scheme
// says, from the run's generator as it stands. Returns false when it stopped on a stop
// request (the strokes so far, no edge darkening). A point search that finds
// no qualifying pixel in kPointSearchDraws draws counts as a rejected
// attempt; when no pixel of the picture qualifies the loop ends, since no
// stroke could be accepted any more. The attempts' trials are judged ahead
// on the idle cores as the picture's size warrants; the painting is the
// same whatever their number.
bool PaintStrokeScheme(const Bitmap& src, Bitmap& dst, const StrokeScheme& scheme, StrokeTips tips,
                       const FinishingOptions& finish, const RunContext& run);

// The same with the trials judged ahead by `team` (none ahead when it has
// no helpers).
bool PaintStrokeSchemeOn(TileTeam& team, const Bitmap& src, Bitmap& dst, const StrokeScheme& scheme,
                         StrokeTips tips, const FinishingOptions& finish, const RunContext& run);

// The size after `size`: size x 90 div 100.
inline int NextStrokeSize(int size) { return size * 90 / 100; }

}  // namespace mq
