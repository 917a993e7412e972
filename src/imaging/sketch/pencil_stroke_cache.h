// The turned pencil strokes of the stroke-cache pencil sketch: 360 pictures,
// one a degree, each the pencil stroke turned by that many degrees and
// centred in a 100 x 100 white square. The program owns one cache for its
// whole run; the first sketch fills it and later ones find it full.
#pragma once

#include <array>

#include "imaging/host.h"
#include "imaging/picture.h"

namespace mq {

class PencilStrokeCache {
public:
    static constexpr int kSlots = 360;
    static constexpr int kSize = 100;

    bool built(int degrees) const { return !slots_[degrees].empty(); }
    bool complete() const;
    // The stroke turned by `degrees` (0..359); empty until built.
    const Bitmap& slot(int degrees) const { return slots_[degrees]; }

    // Builds every slot that is still empty: the second pencil stroke for
    // multiples of 3, the first otherwise, turned (RotateBitmap), blurred
    // once for even degrees and centred. While building slots 60, 120, 180,
    // 240 and 300 it writes one to five dots into the settings panel's
    // preview and pumps once. In preview mode, where the rotations meet the
    // program not at all, a team turns the slots ahead of the dots. A stop
    // asked for meanwhile does not cut a stroke short: the rotations do not
    // see the stop flag, which stays raised for the caller to honour once
    // the cache is built. When memory runs out during a rotation (the host
    // is told and raises the stop flag) the building ends and that slot
    // stays empty, to be built next time.
    // Returns whether the cache is complete.
    bool build(RenderHost& host);

private:
    // Turns every empty slot on a team of the allowed cores, leaving empty
    // the slots whose memory ran out.
    void turnOnATeam(const Bitmap& stroke, const Bitmap& stroke2);

    std::array<Bitmap, kSlots> slots_;
};

}  // namespace mq
