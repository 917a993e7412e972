// A libFuzzer target for the script-file reader. Every input must give
// either a table of 7 columns whose every row reads as a step or as a row to
// skip, or a refusal naming a line of the file; a table must write back to a
// text that reads as the same table. Anything else (a crash, a sanitizer
// report, an exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "cli/script_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reading = mq::ReadScriptText(text);
    if (const auto* table = std::get_if<mq::ScriptTable>(&reading)) {
        if (table->columns != mq::kScriptColumns || table->rowCount() < 2) __builtin_trap();
        for (const auto& row : table->rows)
            if (std::holds_alternative<mq::StepFault>(mq::ReadScriptStep(row))) __builtin_trap();
        const auto again = mq::ReadScriptText(mq::WriteScriptText(*table));
        const auto* same = std::get_if<mq::ScriptTable>(&again);
        if (!same || !(*same == *table)) __builtin_trap();
    } else {
        const auto& fault = std::get<mq::ScriptFileFault>(reading);
        if (fault.line < 1 || fault.message.empty()) __builtin_trap();
    }
    return 0;
}
