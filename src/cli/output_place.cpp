#include "cli/output_place.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "cli/command_line.h"
#include "imaging/codecs/decode_checks.h"
#include "imaging/codecs/picture_file.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;

// The folder a file of this name lies in: "." for a bare name.
std::string HoldingFolder(const std::string& path) {
    const std::string parent = fs::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Why files cannot be made in a folder that is no folder.
std::string NoFolderReason(const std::string& folder) {
    std::error_code error;
    return fs::exists(fs::symlink_status(folder, error)) ? folder + " is not a folder"
                                                          : "the folder " + folder + " does not exist";
}

// Files can be made in it: writing and searching it are allowed.
bool Writable(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

void CheckOutputFile(const std::string& path) {
    SavedFormatOf(path);
    if (IsFolder(path)) ThrowPictureError(path, "is a folder");
    const std::string folder = HoldingFolder(path);
    if (!IsFolder(folder)) ThrowPictureError(path, NoFolderReason(folder));
    if (!Writable(folder)) ThrowPictureError(path, "the folder " + folder + " cannot be written into");
}

void PrepareOutputFolder(const std::string& folder) {
    const std::string named = "--out-dir " + folder;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) {
        fs::path bare(folder);
        if (!bare.has_filename()) bare = bare.parent_path();  // "sketches/" lies in "."
        const std::string parent = HoldingFolder(bare.string());
        if (!IsFolder(parent)) throw UsageError(named + " cannot be made: " + NoFolderReason(parent));
        if (fs::create_directory(folder, error); error)
            throw UsageError(named + " cannot be made: " + error.message());
    }
    if (!IsFolder(folder)) throw UsageError(named + " is not a folder");
    if (!Writable(folder)) throw UsageError(named + " cannot be written into");
}

}  // namespace mq::cli
