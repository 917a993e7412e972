// What a run costs in memory and what the machine has free. Pictures of up
// to 1.4 GB each, and the larger pictures some effects turn, can exhaust a
// machine, which then ends the program without a word; so a run whose
// pictures would not fit in the memory free is refused before it starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mq {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The bytes a 24-bit picture of this size holds (rows padded to 4 bytes).
std::uint64_t BitmapBytes(PictureSize size);

// An effect's run holds at most about this many pictures of its source (its
// result, work pictures and planes; the most any effect took, measured on a
// 6-megapixel photograph).
inline constexpr std::uint64_t kEffectPictures = 8;

// The bytes a run of `effect` on a source of this size allocates: eight
// pictures of the source, or for the effects drawn on a turned picture
// (pencil sketch 1 by 40 degrees, linear halftoning by its P2) a little more
// than two turned pictures and two of the picture turned, when that is more. A turned
// picture is the bounding box of the turn, so a long thin strip costs far
// more than its own bytes. `angle` is the P2 of the run, or nothing when it
// is not known yet (then the largest a turn can make is counted).
std::uint64_t EffectRunBytes(int effect, PictureSize source, std::optional<int> angle);

// "1270 MB": bytes in megabytes, rounded up or down.
std::string MegabytesText(std::uint64_t bytes, bool roundUp);

// Why a run of `effect` on a photograph of this size cannot start with
// `free` bytes free; nothing when it fits.
std::optional<std::string> EffectMemoryRefusal(int effect, PictureSize source, std::optional<int> angle,
                                               std::uint64_t free);

// The memory the machine has free for new pictures: MemAvailable of
// /proc/meminfo, or the free physical pages where it cannot be read.
std::uint64_t FreeMemoryBytes();

// MemAvailable of a /proc/meminfo text, in bytes.
std::optional<std::uint64_t> MemAvailableBytes(std::string_view meminfo);

}  // namespace mq
