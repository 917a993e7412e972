#include "cli/batch_command.h"

#include <future>

#include "cli/batch_file_steps.h"
#include "imaging/on_worker.h"
#include "cli/output_place.h"
#include "cli/terminal_text.h"

namespace mq::cli {

namespace {

const OpRow& CheckBatch(const OpRegistry& registry, const CommandLine& cl) {
    const OpRow& op = FindOp(registry, cl);
    if (!op.startsFromResult) throw UsageError("--out-dir is for whole effects (effect:N)");
    CheckInputs(op, cl.args, cl.params);
    PrepareOutputFolder(*cl.outDir);
    return op;
}

// Prints the files' reports in input order while the write of the last
// rendered file may still be going on.
class InOrderReports {
public:
    InOrderReports(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Waits for the write still going on, if any, and prints its report.
    void settle() {
        if (writing_.valid()) print(writing_.get());
    }
    void add(const FileReport& report) {
        settle();
        print(report);
    }
    void add(std::future<FileReport> writing) {
        settle();
        writing_ = std::move(writing);
    }
    const BatchTally& tally() const { return tally_; }

private:
    // The lines quote file names, so they are printed terminal-safe.
    void print(const FileReport& report) {
        if (!report.err.empty()) err_ << TerminalText(report.err) << '\n';
        if (!report.out.empty()) out_ << TerminalText(report.out) << '\n';
        out_.flush();
        tally_.count(report.end);
    }

    std::ostream& out_;
    std::ostream& err_;
    std::future<FileReport> writing_;
    BatchTally tally_;
};

// Whether file `next` can be looked at and read while the two files before
// it are still to be written. Otherwise it waits for them, as one file after
// another would.
bool ReadsApart(const CommandLine& cl, std::size_t next) {
    const std::string& input = cl.inputs[next];
    const std::string output = BatchOutputPath(*cl.outDir, input);
    for (std::size_t before = next >= 2 ? next - 2 : 0; before < next; ++before)
        if (BatchFileMeets(input, output, BatchOutputPath(*cl.outDir, cl.inputs[before]))) return false;
    return true;
}

using Source = std::future<std::optional<Bitmap>>;

// Starts reading file `next` on a worker, or gives nothing when it must wait
// or will not be read at all (an earlier file holds its output name).
Source ReadAhead(const CommandLine& cl, const BatchOutputNames& names, std::size_t next) {
    if (next >= cl.inputs.size() || names.holder(cl.inputs[next]) || !ReadsApart(cl, next)) return {};
    return OnWorker([&cl, &input = cl.inputs[next]] { return LoadUnlessSkipped(cl, input); });
}

// The picture read ahead for this file, or, when it was not, read now once
// the file before it has been written.
std::optional<Bitmap> TakeSource(Source ahead, InOrderReports& reports, const CommandLine& cl,
                                 const std::string& input) {
    if (ahead.valid()) return ahead.get();
    reports.settle();
    return LoadUnlessSkipped(cl, input);
}

}  // namespace

// While one file renders here, the next one is read and the one before is
// written on workers: beside the file rendering, one picture ahead and one
// result behind are held at the most.
BatchTally RunBatchCommand(const OpRegistry& registry, const CommandLine& cl, std::ostream& out,
                           std::ostream& err) {
    const OpRow& op = CheckBatch(registry, cl);
    InOrderReports reports(out, err);
    BatchOutputNames names;
    Source ahead = ReadAhead(cl, names, 0);
    for (std::size_t k = 0; k < cl.inputs.size(); ++k) {
        const std::string& input = cl.inputs[k];
        Source current = std::move(ahead);
        const std::optional<std::string> holder = names.take(input);
        ahead = ReadAhead(cl, names, k + 1);
        if (holder) {
            reports.add(NameTakenReport(cl, input, *holder));
            continue;
        }
        try {
            std::optional<Bitmap> source = TakeSource(std::move(current), reports, cl, input);
            if (!source) {
                reports.add(SkippedReport(cl, input));
                continue;
            }
            Rendered rendered = RenderPicture(op, cl, std::move(*source), nullptr);
            reports.add(OnWorker([&cl, &input, rendered = std::move(rendered)] {
                return WriteAndReport(rendered, cl, input);
            }));
        } catch (...) {
            reports.add(FailureReport(input, std::current_exception()));
        }
    }
    reports.settle();
    out << BatchSummary(reports.tally()) << std::endl;
    return reports.tally();
}

}  // namespace mq::cli
