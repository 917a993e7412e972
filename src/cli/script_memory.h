// What the steps of a script cost in memory. Resizes, stores and effects
// multiply pictures of up to 1.4 GB each, and a machine that runs out of
// memory ends the program without a word; so before each step the runner
// checks that the pictures of the run, with what the step adds, fit in the
// memory the machine has free, and refuses the step otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/script_file.h"
#include "imaging/picture.h"

namespace mq {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The pictures a script's run holds: the two panes, the stored picture and
// the source kept from the start (0 x 0 where there is none).
struct ScriptPictures {
    PictureSize source, result, stored, start;
};

// The sizes of a run's pictures; stored and start may be missing.
ScriptPictures PicturesOf(const Bitmap& source, const Bitmap& result, const Bitmap* stored, const Bitmap* start);

// The bytes a 24-bit picture of this size holds (rows padded to 4 bytes).
std::uint64_t BitmapBytes(PictureSize size);

// The bytes the pictures of a run hold.
std::uint64_t HeldBytes(const ScriptPictures& pictures);

// The bytes a step allocates on top of the pictures held: its new pictures
// and the copies it makes on the way. An effect's run is counted as eight
// pictures of the source's size (its result, work pictures and planes; the
// most any effect took, measured on a 6-megapixel photograph).
std::uint64_t StepBytes(const ScriptStep& step, const ScriptPictures& pictures);

// The end pass: the result becomes the source and the finish is drawn on it.
std::uint64_t EndPassBytes(const ScriptPictures& pictures);

// What a step does, for messages ("resizing the right picture to 200 x 100").
std::string StepText(const ScriptStep& step);

// Why a step that needs `needed` more bytes cannot run with `free` bytes
// free; nothing when it fits.
std::optional<std::string> MemoryRefusal(const std::string& what, std::uint64_t needed,
                                         const ScriptPictures& pictures, std::uint64_t free);

// The memory the machine has free for new pictures: MemAvailable of
// /proc/meminfo, or the free physical pages where it cannot be read.
std::uint64_t FreeMemoryBytes();

// MemAvailable of a /proc/meminfo text, in bytes.
std::optional<std::uint64_t> MemAvailableBytes(std::string_view meminfo);

}  // namespace mq
