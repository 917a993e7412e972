/*
 * Estimates the memory a script's run uses from picture sizes alone, without touching pixels.
 * PicturesOf reduces a run's bitmaps to four sizes. HeldBytes prices what the run already holds,
 * and StepBytes prices what one step would add, both through BitmapBytes. MemoryRefusal compares
 * the added bytes with the free figure and, when they do not fit, builds a message from HeldBytes
 * and the step's StepText.
 */
#include "cli/script_memory.h"

namespace mq {
namespace {

// An empty P1 or P2 reads as 0, so a resize with only a height of 100 shows as "0 x 100".
std::string SizeText(const ScriptStep& step) {
    return std::to_string(step.params[0].value_or(0)) + " x " + std::to_string(step.params[1].value_or(0));
}

// A resize to a side below 2 changes nothing and allocates nothing.
std::uint64_t ResizedBytes(const ScriptStep& step) {
    // Empty sizes count as 0, so a resize missing either side costs 0 bytes, as ScriptResized then
    // makes no picture.
    const PictureSize size{step.params[0].value_or(0), step.params[1].value_or(0)};
    return size.width >= 2 && size.height >= 2 ? BitmapBytes(size) : 0;
}

// A missing stored or start picture counts as 0 x 0, so every run gets all four sizes.
PictureSize SizeOf(const Bitmap* picture) {
    return picture ? PictureSize{picture->width(), picture->height()} : PictureSize{};
}

}  // namespace

ScriptPictures PicturesOf(const Bitmap& source, const Bitmap& result, const Bitmap* stored, const Bitmap* start) {
    return {SizeOf(&source), SizeOf(&result), SizeOf(stored), SizeOf(start)};
}

std::uint64_t HeldBytes(const ScriptPictures& p) {
    return BitmapBytes(p.source) + BitmapBytes(p.result) + BitmapBytes(p.stored) + BitmapBytes(p.start);
}

// A picture step is priced by the copies it makes: a store copies the pane it stores, a retrieve
// copies the stored picture, and rotate and swap copy both panes.
std::uint64_t StepBytes(const ScriptStep& step, const ScriptPictures& p) {
    const std::uint64_t source = BitmapBytes(p.source), result = BitmapBytes(p.result);
    switch (step.code) {
    case kResizeLeftCode:
    case kResizeRightCode: return ResizedBytes(step);
    // The automatic contrast falls through to the left store's case and costs one source-sized
    // picture.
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
    // Effect codes are priced by EffectRunBytes on the source size, with the step's P2, which may
    // be empty.
    default: return EffectRunBytes(step.code, p.source, step.params[1]);
    }
}

// The result becomes the source, and the finish is drawn on it with kEffectPictures further
// result-sized pictures.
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
    // Needing exactly the free amount still fits.
    if (needed <= free) return std::nullopt;
    return what + " would need " + MegabytesText(needed, true) + " more memory for the script's pictures (" +
           MegabytesText(HeldBytes(pictures) + needed, true) + " in all), but only " + MegabytesText(free, false) +
           " are free; the script stopped before it.";
}

}  // namespace mq
