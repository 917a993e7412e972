#include "cli/script_memory.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>

namespace mq {
namespace {

// An effect's run holds at most about this many pictures of its source.
constexpr std::uint64_t kEffectPictures = 8;
constexpr std::uint64_t kMegabyte = 1 << 20;

std::string SizeText(const ScriptStep& step) {
    return std::to_string(step.params[0].value_or(0)) + " x " + std::to_string(step.params[1].value_or(0));
}

// A resize to a side below 2 changes nothing and allocates nothing.
std::uint64_t ResizedBytes(const ScriptStep& step) {
    const PictureSize size{step.params[0].value_or(0), step.params[1].value_or(0)};
    return size.width >= 2 && size.height >= 2 ? BitmapBytes(size) : 0;
}

std::string Megabytes(std::uint64_t bytes, bool roundUp) {
    return std::to_string((bytes + (roundUp ? kMegabyte - 1 : 0)) / kMegabyte) + " MB";
}

PictureSize SizeOf(const Bitmap* picture) {
    return picture ? PictureSize{picture->width(), picture->height()} : PictureSize{};
}

}  // namespace

ScriptPictures PicturesOf(const Bitmap& source, const Bitmap& result, const Bitmap* stored, const Bitmap* start) {
    return {SizeOf(&source), SizeOf(&result), SizeOf(stored), SizeOf(start)};
}

std::uint64_t BitmapBytes(PictureSize size) {
    const std::uint64_t stride = (3 * static_cast<std::uint64_t>(size.width) + 3) / 4 * 4;
    return stride * static_cast<std::uint64_t>(size.height);
}

std::uint64_t HeldBytes(const ScriptPictures& p) {
    return BitmapBytes(p.source) + BitmapBytes(p.result) + BitmapBytes(p.stored) + BitmapBytes(p.start);
}

std::uint64_t StepBytes(const ScriptStep& step, const ScriptPictures& p) {
    const std::uint64_t source = BitmapBytes(p.source), result = BitmapBytes(p.result);
    switch (step.code) {
    case kResizeLeftCode:
    case kResizeRightCode: return ResizedBytes(step);
    case kAutoContrastCode:  // the sharpening works on a copy
    case kStoreLeftCode: return source;
    case kStoreRightCode: return result;
    case kRetrieveLeftCode:
    case kRetrieveRightCode: return BitmapBytes(p.stored);
    case kRotateLeftCode:
    case kRotateRightCode:
    case kSwapCode: return source + result;  // the window copies both
    case kRestoreSourceCode: return BitmapBytes(p.start);
    case kInvertCode: return 0;
    default: return kEffectPictures * source;
    }
}

std::uint64_t EndPassBytes(const ScriptPictures& p) {
    return BitmapBytes(p.source) + BitmapBytes(p.result) + kEffectPictures * BitmapBytes(p.result);
}

std::string StepText(const ScriptStep& step) {
    switch (step.code) {
    case kResizeLeftCode: return "resizing the left picture to " + SizeText(step);
    case kAutoContrastCode: return "the automatic contrast";
    case kRotateLeftCode: return "turning the pictures left";
    case kRotateRightCode: return "turning the pictures right";
    case kStoreLeftCode: return "storing the left picture";
    case kStoreRightCode: return "storing the right picture";
    case kRetrieveLeftCode: return "putting the stored picture on the left";
    case kRetrieveRightCode: return "putting the stored picture on the right";
    case kResizeRightCode: return "resizing the right picture to " + SizeText(step);
    case kSwapCode: return "swapping the pictures";
    case kRestoreSourceCode: return "restoring the source picture";
    case kInvertCode: return "inverting the colours";
    default: return "effect " + std::to_string(step.code);
    }
}

std::optional<std::string> MemoryRefusal(const std::string& what, std::uint64_t needed,
                                         const ScriptPictures& pictures, std::uint64_t free) {
    if (needed <= free) return std::nullopt;
    return what + " would need " + Megabytes(needed, true) + " more memory for the script's pictures (" +
           Megabytes(HeldBytes(pictures) + needed, true) + " in all), but only " + Megabytes(free, false) +
           " are free; the script stopped before it.";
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
