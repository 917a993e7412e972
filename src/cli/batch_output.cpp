/*
 * Derives batch output names and paths from input names, decides skips and clashes between files,
 * writes each result and counts the outcomes. BatchOutputName is the root: the path, the format,
 * the skip check, the clash map and the writer all go through it, so a change there moves every
 * rule at once. BatchOutputNames maps each output name to the first input that claimed it.
 */
#include "cli/batch_output.h"

#include <filesystem>
#include <system_error>

#include "imaging/codecs/decode_checks.h"
#include "imaging/codecs/file_io.h"

namespace mq {

namespace {

constexpr const char* kOutputMark = "_Marbeloquint";

// Whether two names lead to the same file, or may.
bool SamePlace(const std::string& a, const std::string& b) {
    // An error resolving either name counts as the same place, so the batch waits rather than
    // reading a file that may be under write.
    std::error_code errorA, errorB;
    const auto placeA = std::filesystem::weakly_canonical(a, errorA);
    const auto placeB = std::filesystem::weakly_canonical(b, errorB);
    return errorA || errorB || placeA == placeB;
}

std::string FileNamePart(const std::string& path) {
    // Only '/' separates folders here, so dots in folder names never reach the extension split.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string BatchOutputName(const std::string& inputPath) {
    const std::string name = FileNamePart(inputPath);
    const std::size_t dot = name.find_last_of('.');
    // With no dot the mark goes at the end, so README gives README_Marbeloquint, and .bmp is then
    // added when FormatFromExtension finds no known format.
    std::string out = dot == std::string::npos ? name + kOutputMark
                                               : name.substr(0, dot) + kOutputMark + name.substr(dot);
    if (FormatFromExtension(out) == PictureFormat::Unknown) out += ".bmp";
    return out;
}

std::string BatchOutputPath(const std::string& folder, const std::string& inputPath) {
    const std::string name = BatchOutputName(inputPath);
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

PictureFormat BatchOutputFormat(const std::string& outputPath) {
    const PictureFormat format = FormatFromExtension(outputPath);
    return format == PictureFormat::Unknown ? PictureFormat::Bmp : format;
}

bool BatchSkips(const std::string& outputPath, bool overwrite) {
    std::error_code error;
    // symlink_status looks at a link itself, so even a dangling link at the path counts as
    // present. A status error gives a type that exists() treats as absent.
    return !overwrite && std::filesystem::exists(std::filesystem::symlink_status(outputPath, error));
}

bool BatchFileMeets(const std::string& input, const std::string& output, const std::string& earlierOutput) {
    return SamePlace(earlierOutput, input) || SamePlace(earlierOutput, output);
}

std::optional<std::string> BatchOutputNames::take(const std::string& input) {
    // try_emplace inserts only when the name is new; otherwise it keeps the first holder, which is
    // returned.
    const auto [place, free] = holders_.try_emplace(BatchOutputName(input), input);
    if (free) return std::nullopt;
    return place->second;
}

std::optional<std::string> BatchOutputNames::holder(const std::string& input) const {
    const auto place = holders_.find(BatchOutputName(input));
    if (place == holders_.end()) return std::nullopt;
    return place->second;
}

BatchFileEnd WriteBatchResult(const Bitmap& result, const std::string& folder,
                              const std::string& inputPath, bool overwrite) {
    const std::string path = BatchOutputPath(folder, inputPath);
    if (BatchSkips(path, overwrite)) return BatchFileEnd::Skipped;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodePicture(result, BatchOutputFormat(path), {.jpegQuality = 95, .jpegDpi = std::nullopt});
    } catch (const PictureError& e) {
        ThrowPictureError(path, e.what());
    }
    ReplaceFile(path, bytes);
    return BatchFileEnd::Converted;
}

void BatchTally::count(BatchFileEnd end) {
    switch (end) {
    case BatchFileEnd::Converted:
        ++converted;
        break;
    case BatchFileEnd::Skipped:
        ++skipped;
        break;
    case BatchFileEnd::Failed:
        ++failed;
        break;
    }
}

std::string BatchSummary(const BatchTally& tally) {
    return std::to_string(tally.converted) + " converted, " + std::to_string(tally.skipped) + " skipped, " +
           std::to_string(tally.failed) + " failed";
}

}  // namespace mq
