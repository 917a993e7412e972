#include "imaging/sketch/pencil_stroke_cache.h"

#include <algorithm>
#include <new>

#include "imaging/canvas24.h"
#include "imaging/headless_host.h"
#include "imaging/ops/crop_resample.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/ops/allowed_cores.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/ops/rotate.h"
#include "imaging/ops/tile_team.h"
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

// One slot's stroke turned, then blurred when it should be and centred;
// left as the turn left it when the host heard that memory ran out.
template <class Host>
Bitmap TurnedSlot(Host& host, const Bitmap& stroke, int degrees, Bitmap& scratch) {
    Bitmap turned(PencilStrokeCache::kSize, PencilStrokeCache::kSize);
    RotateBitmap(host, stroke, turned, degrees);
    if (host.outOfMemory()) return turned;
    if (degrees % 2 == 0) Blur3x3(turned);
    CentreInSquare(turned, scratch);
    return turned;
}

}  // namespace

bool PencilStrokeCache::complete() const {
    return std::all_of(slots_.begin(), slots_.end(), [](const Bitmap& b) { return !b.empty(); });
}

void PencilStrokeCache::turnOnATeam(const Bitmap& stroke, const Bitmap& stroke2) {
    TileTeam team(TileTeam::Helpers{OtherAllowedCores()});
    auto turn = [&](std::size_t slot) {
        const int i = static_cast<int>(slot);
        if (built(i)) return;
        try {
            HeadlessHost quiet;  // its turn tells the program nothing
            Bitmap scratch;
            Bitmap turned = TurnedSlot(quiet, i % 3 == 0 ? stroke2 : stroke, i, scratch);
            if (!quiet.outOfMemory()) slots_[slot] = std::move(turned);
        } catch (const std::bad_alloc&) {
            // Left empty: the slot is turned again in its turn, which meets
            // the shortage as the program's own turn does.
        }
    };
    team.run(kSlots, turn);
}

bool PencilStrokeCache::build(RenderHost& host) {
    const Bitmap stroke = SquareStroke("pencil.stroke");
    const Bitmap stroke2 = SquareStroke("pencil.stroke2");
    std::array<bool, kSlots> building;
    for (int i = 0; i < kSlots; ++i) building[i] = !built(i);
    // In preview mode a turn lets no events in and reports nothing, so the
    // slots can be turned by a team ahead of their turns.
    if (host.previewMode()) turnOnATeam(stroke, stroke2);
    StopShield shield(host);
    EngineProgress progress(host);
    Bitmap scratch;
    for (int i = 0; i < kSlots; ++i) {
        if (!building[i]) continue;
        if (i % 60 == 0 && i > 0) WriteDots(host, progress, i / 60);
        if (built(i)) continue;  // turned ahead
        Bitmap turned = TurnedSlot(shield, i % 3 == 0 ? stroke2 : stroke, i, scratch);
        if (shield.outOfMemory()) return false;
        slots_[i] = std::move(turned);
    }
    return true;
}

}  // namespace mq
