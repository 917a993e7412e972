// Runs one parsed mq-render command: read, render, write.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace mq::cli {

// The operation a command line names; throws UsageError when there is none.
const OpRow& FindOp(const OpRegistry& registry, const CommandLine& cl);

struct Rendered {
    Bitmap picture;
    long long ms = 0;  // the operation alone, without reading and writing
};

// Runs the operation on `source` with the command line's arguments and a
// generator seeded afresh by --seed, so every picture of a batch is drawn as
// it would be on its own. Throws std::bad_alloc when the run ran out of memory.
Rendered RenderPicture(const OpRow& op, const CommandLine& cl, Bitmap source, const Bitmap* previous);

// Returns the line to print ("OP WxH ms"); throws on any failure with a
// message that names the file or argument at fault.
std::string RunCommand(const OpRegistry& registry, const CommandLine& cl);

}  // namespace mq::cli
