// mq-render's script form: "mq-render script:FILE.mbs IN OUT" runs a script
// file on a picture with the script window's runner, the picture as both
// source and result as after opening it, and writes the final result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cli/command_line.h"
#include "cli/script_memory.h"

namespace mq::cli {

inline constexpr const char* kScriptPrefix = "script:";

bool IsScriptCommand(const CommandLine& cl);

// Returns the line to print ("script:FILE WxH ms"). Throws UsageError for a
// script file that is refused (its message names the line) or options a
// script does not take, and std::runtime_error naming the row for a run
// that fails, also for a step whose pictures would need more memory than
// `freeMemory` gives.
std::string RunScriptCommand(const OpRegistry& registry, const CommandLine& cl,
                             const std::function<std::uint64_t()>& freeMemory = FreeMemoryBytes);

}  // namespace mq::cli
