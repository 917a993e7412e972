#include "imaging/sketch/pencil_stroke_cache.h"

#include <algorithm>

#include "imaging/canvas24.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/stop_shield.h"

namespace mq {

namespace {

// The growing row of dots on the preview while the cache is built: the text
// "." to "....." written at (90, 92) on a white ground.
void WriteDots(RenderHost& host, EngineProgress& progress, int count) {
    if (Bitmap* preview = host.previewPicture()) {
        Canvas24 canvas(*preview);
        canvas.fillRect({90, 92, 90 + 3 * count + 1, 92 + 13}, {255, 255, 255});
        for (int i = 0; i < count; ++i) canvas.fillRect({91 + 3 * i, 102, 93 + 3 * i, 104}, {0, 0, 0});
        host.previewChanged();
    }
    progress.pumpEvents();
}

// Centres the slot in a kSize square; only the slot of 40 degrees, which
// takes the turned bounding box, changes: its middle is cut out. A slot of
// the square's size already is its own centred copy.
void CentreInSquare(Bitmap& slot, Bitmap& scratch) {
    constexpr int kSize = PencilStrokeCache::kSize;
    if (slot.width() == kSize && slot.height() == kSize) return;
    scratch.setSize(kSize, kSize);
    scratch.fill(255);
    Canvas24(scratch).copyBlock((kSize - slot.width()) / 2, (kSize - slot.height()) / 2, slot,
                                {0, 0, slot.width(), slot.height()});
    slot = scratch;
}

// A stroke picture resized to the square of a slot.
Bitmap SquareStroke(const char* name) {
    Bitmap square(PencilStrokeCache::kSize, PencilStrokeCache::kSize);
    SmoothResize(resources::FindPicture(name), square);
    return square;
}

}  // namespace

bool PencilStrokeCache::complete() const {
    return std::all_of(slots_.begin(), slots_.end(), [](const Bitmap& b) { return !b.empty(); });
}

bool PencilStrokeCache::build(RenderHost& host) {
    const Bitmap stroke = SquareStroke("pencil.stroke");
    const Bitmap stroke2 = SquareStroke("pencil.stroke2");
    StopShield shield(host);
    EngineProgress progress(host);
    Bitmap scratch;
    for (int i = 0; i < kSlots; ++i) {
        if (built(i)) continue;
        Bitmap turned(kSize, kSize);
        if (i % 60 == 0 && i > 0) WriteDots(host, progress, i / 60);
        RotateBitmap(shield, i % 3 == 0 ? stroke2 : stroke, turned, i);
        if (shield.outOfMemory()) return false;
        if (i % 2 == 0) Blur3x3(turned);
        CentreInSquare(turned, scratch);
        slots_[i] = std::move(turned);
    }
    return true;
}

}  // namespace mq
