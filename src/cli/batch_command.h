// mq-render's batch form: one effect over many files into an output folder,
// under the names and in the formats of the batch window.
#pragma once

#include <ostream>

#include "cli/batch_output.h"
#include "cli/command_line.h"

namespace mq::cli {

// Converts every input of a command line with --out-dir, in order; the next
// file is read and the last result written on workers while one renders.
// Writes a line per file to `out` ("IN -> OUT WxH ms", or why it was
// skipped), each failure to `err` naming the file and the reason, all in
// input order, and the summary last to `out`. A file that fails does not stop the others. Throws UsageError,
// before any file is read, for an operation that is not a whole effect, bad
// arguments or an output folder that is not there.
BatchTally RunBatchCommand(const OpRegistry& registry, const CommandLine& cl, std::ostream& out,
                           std::ostream& err);

}  // namespace mq::cli
