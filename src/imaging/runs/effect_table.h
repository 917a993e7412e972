// The effect table: one row per effect, by effect number (EffectIndex
// 0..29), with everything the program knows of the effect: its routine's
// name, the driver that draws it in full, its live preview rendering, its
// retouch rendering and its catalogue entry (list row and name, defaults,
// captions, slider ranges, controls). The settings panel, the launcher, the
// retouch brush, the sample popup, mq-render and the parameter and script
// files all read it; an effect is its engines plus its row here.
#pragma once

#include <string_view>

#include "imaging/effect_run.h"
#include "imaging/previews/preview_rendering.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/retouch_renderings.h"

namespace mq::runs {

struct EffectRow {
    // The effect's routine, as the launcher's dispatch names it
    // ("ProcessPencilSketch"); effects 8 and 9 share one.
    std::string_view routine;
    EffectDriver draw;        // the full run (effect_run.h)
    PreviewRoutine preview;   // the live preview (preview_rendering.h)
    RetouchRenderer retouch;  // a retouch stroke (retouch_renderings.h)
    EffectEntry catalogue;    // effect_catalogue.h
};

// The row of effect 0..29; std::out_of_range for another number.
const EffectRow& EffectRowOf(int effect);

}  // namespace mq::runs
