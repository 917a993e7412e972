/*
 * Hands out tip tiles scaled to the current tip size and keeps one scaled copy per tile, so a
 * later pick of the same tile copies it instead of rescaling. A sheet or custom tile is loaded
 * into the brushes' working tip only to rescale it, and loaded_ records which tile the working tip
 * holds.
 */
#include "imaging/brush/scaled_tips.h"

#include "imaging/ops/crop_resample.h"

namespace mq {

namespace {

constexpr int kSheetTips = 38;

}  // namespace

// Slots 0..37 are the sheet tiles; slot 38 is the custom brush or the pencil tip, where scaledFor
// puts kOwnTile.
ScaledTips::ScaledTips(BrushTipPictures* brushes, const Bitmap* pencil)
    : brushes_(brushes), pencil_(pencil), scaled_(kSheetTips + 1) {}

const Bitmap& ScaledTips::firstTile() {
    if (pencil_) return *pencil_;
    load(0);
    return brushes_->workingTip;
}

void ScaledTips::load(int tile) {
    if (tile == kOwnTile)
        brushes_->workingTip = *brushes_->customBrush;
    else
        LoadSheetTip(brushes_->sheet, tile, brushes_->workingTip);
    loaded_ = tile;
}

Bitmap& ScaledTips::scaledFor(int tile) { return scaled_[tile == kOwnTile ? kSheetTips : tile]; }

void ScaledTips::scaleNext(RandomGenerator& random, Bitmap& tip) {
    if (!pencil_) picked_ = brushes_->customBrush ? kOwnTile : random.next(kSheetTips);
    Bitmap& scaled = scaledFor(pencil_ ? kOwnTile : picked_);
    // A kept copy whose size differs from tip is rebuilt and stored again. The working tip is
    // reloaded only when it holds another tile, so picking one tile over and over costs a single
    // load.
    if (scaled.width() != tip.width() || scaled.height() != tip.height()) {
        if (pencil_) {
            ResampleBilinear(*pencil_, tip);
        } else {
            if (loaded_ != picked_) load(picked_);
            SmoothResize(brushes_->workingTip, tip);
        }
        scaled = tip;
        return;
    }
    tip = scaled;
}

void ScaledTips::sizeChanged() {
    for (Bitmap& s : scaled_) s = Bitmap();
}

void ScaledTips::leaveWorkingTip() {
    if (!pencil_ && loaded_ != picked_) load(picked_);
}

}  // namespace mq
