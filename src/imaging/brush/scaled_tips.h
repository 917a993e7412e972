// The tips of the stroke scheme scaled to the current size, before they are
// turned. Every tip change at a size picks one of the same few tiles again
// (38 of the sheet, or the one custom brush or pencil tip), so each tile's
// scaling is kept until the size changes. The working tip is left holding
// the last tile picked, as when each pick loads it.
#pragma once

#include <vector>

#include "imaging/brush/brush_tips.h"
#include "imaging/random.h"

namespace mq {

class ScaledTips {
public:
    // From the sheet or the user's brush, or (brushes null) the pencil tip.
    ScaledTips(BrushTipPictures* brushes, const Bitmap* pencil);

    // The first tip's tile: tile 0 of the sheet, whatever brush is loaded,
    // or the pencil tip.
    const Bitmap& firstTile();

    // Picks the next tile as a tip change does (Random(38) from the sheet;
    // no draw for the user's brush or the pencil tip) and gives it scaled
    // into `tip`, whose size is the current one.
    void scaleNext(RandomGenerator& random, Bitmap& tip);

    // The size changed: the scalings kept no longer serve.
    void sizeChanged();

    // At the end of the run: the working tip holds the last tile picked.
    void leaveWorkingTip();

private:
    static constexpr int kOwnTile = -1;  // the user's brush or the pencil tip
    void load(int tile);
    Bitmap& scaledFor(int tile);

    BrushTipPictures* brushes_;
    const Bitmap* pencil_;
    int picked_ = 0, loaded_ = 0;  // the last tile picked, the one the working tip holds
    std::vector<Bitmap> scaled_;   // by tile, the own tile last; empty until scaled at this size
};

}  // namespace mq
