// An effect's run as the window and mq-render start it: refused before its
// driver starts when its pictures would not fit in the memory free, and a
// work picture of the run past the limits refused in the photograph's terms.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "imaging/effect_run.h"
#include "imaging/picture.h"
#include "imaging/runs/run_memory.h"
#include "imaging/runs/work_picture_limit.h"

namespace mq {

// Draws the run of `effect` on `source` with `draw`, or gives a failed run
// that says why its pictures do not fit in `free` bytes. Without `free` the
// pictures are not counted again: a script's step, which its runner has
// counted with the pictures the script holds.
template <class Draw>
RunOutcome MemoryCheckedRun(int effect, const Bitmap& source, std::optional<int> angle,
                            std::optional<std::uint64_t> free, Draw&& draw) {
    const PictureSize photograph{source.width(), source.height()};
    if (free) {
        if (std::optional<std::string> refusal = EffectMemoryRefusal(effect, photograph, angle, *free)) {
            RunOutcome refused;
            refused.end = RunEnd::Failed;
            refused.error = std::move(*refusal);
            return refused;
        }
    }
    return ForPhotograph(kEffectWorkPicture, photograph.width, photograph.height, std::forward<Draw>(draw));
}

}  // namespace mq
