#include "imaging/runs/run_memory.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>

#include "imaging/ops/rotate.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/halftone_padding.h"
#include "imaging/runs/pencil_sketch_turn.h"

namespace mq {
namespace {

constexpr std::uint64_t kMegabyte = 1 << 20;

constexpr int kWidestTurn = 45;  // of the angles 0..360, the one with the largest bounding box

// A turned run holds its turned picture twice (the turned source and what
// is drawn on it) and the picture it turned twice (that and the source);
// the turns' rows and the sketch's tables add less than a sixteenth of a
// turned picture (measured on strips and columns).
constexpr std::uint64_t kTurnedPictures = 2;
constexpr std::uint64_t kPicturesBesideTheTurn = 2;
constexpr std::uint64_t kTurnMarginShare = 16;

// The picture a run turns and the angle, for the effects that turn one.
struct Turn {
    PictureSize picture;
    int angle;
};

std::optional<Turn> TurnOf(int effect, PictureSize source, std::optional<int> angle) {
    if (effect == runs::effect::kPencilSketch1) return Turn{source, kPencilSketchTurn};
    if (effect == runs::effect::kLinearHalftoning) {
        const PictureSize padded{source.width + 2 * kHalftonePadding, source.height + 2 * kHalftonePadding};
        return Turn{padded, angle.value_or(kWidestTurn)};
    }
    return std::nullopt;
}

}  // namespace

std::uint64_t BitmapBytes(PictureSize size) {
    const std::uint64_t stride = (3 * static_cast<std::uint64_t>(size.width) + 3) / 4 * 4;
    return stride * static_cast<std::uint64_t>(size.height);
}

std::uint64_t EffectRunBytes(int effect, PictureSize source, std::optional<int> angle) {
    const std::uint64_t plain = kEffectPictures * BitmapBytes(source);
    const std::optional<Turn> turn = TurnOf(effect, source, angle);
    if (!turn) return plain;
    const RotatedSize turned = RotatedBoundingBox(turn->picture.width, turn->picture.height, turn->angle);
    const std::uint64_t turnedBytes = BitmapBytes({turned.width, turned.height});
    return std::max(plain, kTurnedPictures * turnedBytes + turnedBytes / kTurnMarginShare +
                               kPicturesBesideTheTurn * BitmapBytes(turn->picture));
}

std::string MegabytesText(std::uint64_t bytes, bool roundUp) {
    return std::to_string((bytes + (roundUp ? kMegabyte - 1 : 0)) / kMegabyte) + " MB";
}

std::optional<std::string> EffectMemoryRefusal(int effect, PictureSize source, std::optional<int> angle,
                                               std::uint64_t free) {
    const std::uint64_t needed = EffectRunBytes(effect, source, angle);
    if (needed <= free) return std::nullopt;
    return "The effect's work pictures for this photograph (" + std::to_string(source.width) + " x " +
           std::to_string(source.height) + ") would need " + MegabytesText(needed, true) +
           " of memory, but only " + MegabytesText(free, false) + " are free.";
}

std::optional<std::uint64_t> MemAvailableBytes(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemAvailable:";
    const std::size_t at = meminfo.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = meminfo.substr(at + kKey.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::uint64_t kilobytes = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
    if (error != std::errc() || std::string_view(end, rest.data() + rest.size()).substr(0, 3) != " kB")
        return std::nullopt;
    return kilobytes * 1024;
}

std::uint64_t FreeMemoryBytes() {
    std::ifstream in("/proc/meminfo");
    const std::string meminfo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const std::optional<std::uint64_t> available = MemAvailableBytes(meminfo)) return *available;
    const long pages = ::sysconf(_SC_AVPHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages < 0 || pageSize < 0) return std::numeric_limits<std::uint64_t>::max();  // nothing to go by
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace mq
