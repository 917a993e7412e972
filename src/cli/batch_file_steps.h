// The steps of converting one file of an mq-render batch, each safe to run
// on a worker thread, and the report each file ends with.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "cli/batch_output.h"
#include "cli/command_line.h"
#include "cli/run_op.h"

namespace mq::cli {

// What one file of a batch printed and how it ended, kept until every file
// before it has been reported.
struct FileReport {
    std::string out;  // its line for the report, without the line feed
    std::string err;  // why it failed, likewise (each empty when there is none)
    BatchFileEnd end = BatchFileEnd::Converted;
};

// The input's picture, or nothing when its output is already there and is
// left alone (the file is not read then). Throws when it cannot be read.
std::optional<Bitmap> LoadUnlessSkipped(const CommandLine& cl, const std::string& input);

FileReport SkippedReport(const CommandLine& cl, const std::string& input);

// The failure of an input whose output name the earlier input `holder` holds.
FileReport NameTakenReport(const CommandLine& cl, const std::string& input, const std::string& holder);

// Writes the rendered picture for `input` and gives its line, or the
// failure that stopped the write.
FileReport WriteAndReport(const Rendered& rendered, const CommandLine& cl, const std::string& input);

// The report of a file whose reading, rendering or writing threw `failure`.
FileReport FailureReport(const std::string& input, const std::exception_ptr& failure);

}  // namespace mq::cli
