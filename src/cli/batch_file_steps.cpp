/*
 * Builds each batch file's outcome: the load, which is left out when the output already exists,
 * and the skipped, name-taken, written and failure reports. WriteAndReport turns anything its
 * write throws into a FailureReport, so a write on a worker hands back a report rather than an
 * exception.
 */
#include "cli/batch_file_steps.h"

#include <new>

namespace mq::cli {

std::optional<Bitmap> LoadUnlessSkipped(const CommandLine& cl, const std::string& input) {
    // The check looks only at the output path, so a skipped input is never opened. With overwrite
    // set, no input is skipped.
    if (BatchSkips(BatchOutputPath(*cl.outDir, input), cl.overwrite)) return std::nullopt;
    return ReadPictureFile(input);
}

FileReport SkippedReport(const CommandLine& cl, const std::string& input) {
    return {.out = input + " skipped: " + BatchOutputPath(*cl.outDir, input) + " is already there",
            .err = {},
            .end = BatchFileEnd::Skipped};
}

FileReport NameTakenReport(const CommandLine& cl, const std::string& input, const std::string& holder) {
    return {.out = {},
            .err = "mq-render: " + input + ": its output " + BatchOutputPath(*cl.outDir, input) + " is that of " +
                   holder + ", earlier in this batch",
            .end = BatchFileEnd::Failed};
}

FileReport WriteAndReport(const Rendered& rendered, const CommandLine& cl, const std::string& input) {
    try {
        // The end comes from the writer, so a file that appears between the load and the write is
        // counted as Skipped.
        const BatchFileEnd end = WriteBatchResult(rendered.picture, *cl.outDir, input, cl.overwrite);
        const Bitmap& picture = rendered.picture;
        return {.out = input + " -> " + BatchOutputPath(*cl.outDir, input) + " " + std::to_string(picture.width()) +
                       "x" + std::to_string(picture.height()) + " " + std::to_string(rendered.ms),
                .err = {},
                .end = end};
    } catch (...) {
        return FailureReport(input, std::current_exception());
    }
}

FileReport FailureReport(const std::string& input, const std::exception_ptr& failure) {
    FileReport report{.out = {}, .err = {}, .end = BatchFileEnd::Failed};
    try {
        // Rethrowing sorts the failure: a bad_alloc gets a message naming the input, and any other
        // std::exception gets its what() text after the tool's prefix.
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        report.err = "mq-render: " + input + ": not enough memory to convert this picture";
    } catch (const std::exception& e) {
        report.err = std::string("mq-render: ") + e.what();
    }
    return report;
}

}  // namespace mq::cli
