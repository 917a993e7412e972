#include "cli/batch_command.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "cli/run_op.h"

namespace mq::cli {

namespace {

const OpSpec& CheckBatch(const OpRegistry& registry, const CommandLine& cl) {
    const OpSpec& op = FindOp(registry, cl);
    if (!op.startsFromResult) throw UsageError("--out-dir is for whole effects (effect:N)");
    CheckInputs(op, cl.args, cl.params);
    std::error_code error;
    if (!std::filesystem::is_directory(*cl.outDir, error))
        throw UsageError("--out-dir " + *cl.outDir + " is not a folder");
    return op;
}

// One file: skipped before it is read when its output is already there.
BatchFileEnd ConvertOne(const OpSpec& op, const CommandLine& cl, const std::string& input, std::ostream& out) {
    const std::string path = BatchOutputPath(*cl.outDir, input);
    if (BatchSkips(path, cl.overwrite)) {
        out << input << " skipped: " << path << " is already there\n";
        return BatchFileEnd::Skipped;
    }
    const Rendered rendered = RenderPicture(op, cl, ReadPictureFile(input), nullptr);
    const BatchFileEnd end = WriteBatchResult(rendered.picture, *cl.outDir, input, cl.overwrite);
    out << input << " -> " << path << " " << rendered.picture.width() << "x" << rendered.picture.height() << " "
        << rendered.ms << "\n";
    return end;
}

}  // namespace

BatchTally RunBatchCommand(const OpRegistry& registry, const CommandLine& cl, std::ostream& out,
                           std::ostream& err) {
    const OpSpec& op = CheckBatch(registry, cl);
    BatchTally tally;
    for (const std::string& input : cl.inputs) {
        try {
            tally.count(ConvertOne(op, cl, input, out));
        } catch (const std::bad_alloc&) {
            err << "mq-render: " << input << ": not enough memory to convert this picture\n";
            tally.count(BatchFileEnd::Failed);
        } catch (const std::exception& e) {
            err << "mq-render: " << e.what() << "\n";
            tally.count(BatchFileEnd::Failed);
        }
        out.flush();
    }
    out << BatchSummary(tally) << std::endl;
    return tally;
}

}  // namespace mq::cli
