// Runs one parsed mq-render command: read, render, write.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace mq::cli {

// Returns the line to print ("OP WxH ms"); throws on any failure with a
// message that names the file or argument at fault.
std::string RunCommand(const OpRegistry& registry, const CommandLine& cl);

}  // namespace mq::cli
