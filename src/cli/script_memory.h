// What the steps of a script cost in memory. Resizes, stores and effects
// multiply pictures of up to 1.4 GB each, and a machine that runs out of
// memory ends the program without a word; so before each step the runner
// checks that the pictures of the run, with what the step adds, fit in the
// memory the machine has free, and refuses the step otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/script_file.h"
#include "imaging/picture.h"
#include "imaging/runs/run_memory.h"

namespace mq {

// The pictures a script's run holds: the two panes, the stored picture and
// the source kept from the start (0 x 0 where there is none).
struct ScriptPictures {
    PictureSize source, result, stored, start;
};

// The sizes of a run's pictures; stored and start may be missing.
ScriptPictures PicturesOf(const Bitmap& source, const Bitmap& result, const Bitmap* stored, const Bitmap* start);

// The bytes the pictures of a run hold.
std::uint64_t HeldBytes(const ScriptPictures& pictures);

// The bytes a step allocates on top of the pictures held: its new pictures
// and the copies it makes on the way; an effect's run as EffectRunBytes
// counts it on the source, with the step's P2 where it gives one.
std::uint64_t StepBytes(const ScriptStep& step, const ScriptPictures& pictures);

// The end pass: the result becomes the source and the finish is drawn on it.
std::uint64_t EndPassBytes(const ScriptPictures& pictures);

// What a step does, for messages ("resizing the right picture to 200 x 100").
std::string StepText(const ScriptStep& step);

// Why a step that needs `needed` more bytes cannot run with `free` bytes
// free; nothing when it fits.
std::optional<std::string> MemoryRefusal(const std::string& what, std::uint64_t needed,
                                         const ScriptPictures& pictures, std::uint64_t free);

}  // namespace mq
