#include "cli/text_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "cli/text_module_call.h"

namespace mq::cli {

namespace {

// Where the module may be: beside the running program (the build folder),
// then in the program's library folder as installed.
std::vector<std::filesystem::path> ModulePlaces() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return {kTextModuleName};
    const std::filesystem::path folder = program.parent_path();
    return {folder / kTextModuleName, folder / MQ_TEXT_MODULE_FROM_PROGRAM / kTextModuleName};
}

WriteTextFinishCall LoadedCall() {
    std::string why = "not found";
    for (const std::filesystem::path& place : ModulePlaces()) {
        if (!std::filesystem::exists(place)) continue;
        // Kept loaded for the rest of the process, as the fonts are.
        if (void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* call = dlsym(module, kWriteTextFinishSymbol)) return reinterpret_cast<WriteTextFinishCall>(call);
        }
        const char* error = dlerror();
        why = error ? error : "no entry";
    }
    throw std::runtime_error(std::string("cannot load the text module ") + kTextModuleName + ": " + why);
}

}  // namespace

void WriteTextThroughModule(Bitmap& result, const TextFinish& text) {
    if (!text.text) return;
    // Looked up once; a failed lookup throws and is tried again by the next text.
    static const WriteTextFinishCall call = LoadedCall();
    char message[512] = "";
    if (!call(&result, &text, message, sizeof message)) throw std::runtime_error(message);
}

}  // namespace mq::cli
