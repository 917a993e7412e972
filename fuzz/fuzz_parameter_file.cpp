// A libFuzzer target for the parameter-file reader. Every input must give
// either the values and a row of the effect list, or a refusal naming a line
// of the file (an empty file reads as zeros); anything else (a crash, a
// sanitizer report, an exception) is a finding.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "panel/parameter_file.h"
#include "runtime/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines =
        mq::SplitLines(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const mq::ParameterFileReading reading = mq::ReadParameterLines(lines);
    if (const auto* contents = std::get_if<mq::ParameterFileContents>(&reading)) {
        if (contents->row < 0 || contents->row >= mq::runs::kRowCount) __builtin_trap();
    } else {
        const auto& fault = std::get<mq::ParameterFileFault>(reading);
        const int last = static_cast<int>(std::min<qsizetype>(lines.size(), mq::kParameterFileLines));
        if (fault.line < 1 || fault.line > last || fault.reason.isEmpty()) __builtin_trap();
    }
    return 0;
}
