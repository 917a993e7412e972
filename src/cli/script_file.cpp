/*
 * Reads and writes script files: a text whose lines hold the column count, the row count and then
 * every cell, one per line. ReadScriptFile reads the bytes, and ReadScriptText splits them into
 * lines, reads both counts, places each cell at the line ScriptCellLine gives and then checks each
 * row with ReadScriptStep. ReadScriptStep takes each value's allowed range from ScriptParamRange.
 * Every refusal is a ScriptFileFault carrying the 1-based line and a full message; WriteScriptText
 * writes the counts and then the cells column by column, each line ending in CR LF.
 */
#include "cli/script_file.h"

#include <charconv>

#include "cli/terminal_text.h"
#include "imaging/codecs/file_io.h"
#include "imaging/codecs/picture_file.h"
#include "imaging/picture.h"
#include "imaging/runs/effect_catalogue.h"

namespace mq {
namespace {

// Effect codes run from 0 to kEffectCount - 1.
bool IsEffectCode(int code) { return code >= 0 && code < runs::kEffectCount; }
bool IsResizeCode(int code) { return code == kResizeLeftCode || code == kResizeRightCode; }
// Picture steps are every code from kResizeLeftCode to kInvertCode, both included.
bool IsPictureCode(int code) { return code >= kResizeLeftCode && code <= kInvertCode; }

}  // namespace

// An effect's value k takes its slider's range; a resize takes a width of 1..kMaxColumns as value
// 0 and a height of 1..kMaxRows as value 1. Every other code and value gets no range, which means
// the cell must stay empty.
std::optional<std::pair<int, int>> ScriptParamRange(int code, int k) {
    if (IsEffectCode(code)) {
        const runs::SliderRange range = runs::SliderRangeOf(code, k);
        return std::pair{range.min, range.max};
    }
    if (IsResizeCode(code) && k == 0) return std::pair{1, kMaxColumns};
    if (IsResizeCode(code) && k == 1) return std::pair{1, kMaxRows};
    return std::nullopt;
}

namespace {

// A cell or line as a message quotes it: its start, escaped, never the
// whole of a long line.
std::string Quoted(std::string_view text) { return "\"" + cli::ShortQuote(text) + "\""; }

// The lines of a text, a CR at the end of each line dropped: lines end in
// CR LF or a line feed alone, and a file cut between CR and LF ends its last
// line with the CR. A line feed at the very end adds no empty line.
std::vector<std::string_view> Lines(std::string_view text) {
    // For example, "a\r\nb\n" gives "a" and "b", "\n\n" gives two empty lines, and an empty text
    // gives no lines.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are skipped.
std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

// Reads a count from lines[next] on: blanks and empty lines before it are
// skipped, the number ends at a blank or at the end of its line, and the
// rest of its line is ignored. `next` moves to the line after the count's.
std::variant<int, ScriptFileFault> ReadCount(const std::vector<std::string_view>& lines, std::size_t& next,
                                             int min, int max, const char* what) {
    // Example: with lines "", "  7 rows" and next at 0, the empty line is skipped, next becomes 2
    // and "7" is read.
    std::size_t at = next;
    while (at < lines.size() && SkipBlanks(lines[at]).empty()) ++at;
    // next moves on even when the count fails; callers return at once on a fault.
    next = at + 1;
    // Past the end the text is empty, which ParseScriptInteger refuses, so a missing count is
    // reported on the line after the last.
    const std::string_view text = at < lines.size() ? lines[at] : std::string_view();
    const std::string_view number = SkipBlanks(text);
    const std::optional<int> value = ParseScriptInteger(number.substr(0, number.find_first_of(" \t")));
    if (value && *value >= min && *value <= max) return *value;
    // The message gives the 1-based line, and a single allowed value when min equals max, as for
    // the column count.
    const int line = static_cast<int>(at) + 1;
    return ScriptFileFault{line, "Line " + std::to_string(line) + " of the script file: " + what + " must be " +
                                     (min == max ? std::to_string(min)
                                                 : "a whole number from " + std::to_string(min) + " to " +
                                                       std::to_string(max)) +
                                     ", not " + Quoted(text) + "."};
}

// Why a file was refused at a cell: its line, its row and the reason.
ScriptFileFault CellFault(int line, int row, const std::string& reason) {
    // The row is 0-based, the same index ReadScriptText uses.
    return {line, "Line " + std::to_string(line) + " of the script file (row " + std::to_string(row) + "): " +
                      reason + "."};
}

}  // namespace

// Row 0 is the header: the action header, then the labels "1" to kScriptParamCount; rows must be
// at least 1.
ScriptTable NewScriptTable(const std::string& actionHeader, int rows) {
    ScriptTable table;
    table.rows.assign(rows, std::vector<std::string>(kScriptColumns));
    table.rows[0][0] = actionHeader;
    for (int k = 1; k <= kScriptParamCount; ++k) table.rows[0][k] = std::to_string(k);
    return table;
}

// Examples: "+5" and "5" give 5, "-5" gives -5, while "+-5", "", "5 " and a number beyond the int
// range give nothing.
std::optional<int> ParseScriptInteger(std::string_view text) {
    // from_chars takes a '-' but no '+': a '+' is dropped first, and what
    // follows must begin with a digit or that one '-'.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr check refuses trailing text; an out-of-range value comes back as an error code.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// An empty or absent code cell means the row is no step; cells missing from a short row count as
// empty.
std::variant<std::monostate, ScriptStep, StepFault> ReadScriptStep(const std::vector<std::string>& row) {
    const std::string& codeText = row.size() > kCodeColumn ? row[kCodeColumn] : std::string();
    if (codeText.empty()) return std::monostate{};
    const std::optional<int> code = ParseScriptInteger(codeText);
    if (!code) return StepFault{kCodeColumn, "the step code " + Quoted(codeText) + " is not a whole number"};
    if (!IsEffectCode(*code) && !IsPictureCode(*code))
        return StepFault{kCodeColumn, "the step code " + codeText + " is not a script step"};
    ScriptStep step{*code, {}};
    // An empty value is accepted except for a resize's two sizes; a filled one needs a range and a
    // whole number inside it.
    for (int k = 0; k < kScriptParamCount; ++k) {
        const std::string& text = row.size() > std::size_t(k + 1) ? row[k + 1] : std::string();
        const auto range = ScriptParamRange(*code, k);
        const std::string column = "value " + std::to_string(k + 1);
        if (text.empty()) {
            // Only a resize's values 1 and 2 have a range and must be present; its other values
            // have none and may stay empty.
            if (IsResizeCode(*code) && range) return StepFault{k + 1, column + " (the new size) is missing"};
            continue;
        }
        if (!range) return StepFault{k + 1, column + " must be empty for step code " + codeText};
        const std::optional<int> value = ParseScriptInteger(text);
        if (!value) return StepFault{k + 1, column + " " + Quoted(text) + " is not a whole number"};
        if (*value < range->first || *value > range->second)
            return StepFault{k + 1, column + " " + text + " is outside " + std::to_string(range->first) + ".." +
                                        std::to_string(range->second)};
        step.params[k] = *value;
    }
    return step;
}

// Each column's cells are written top to bottom in turn, the same order the reader expects.
std::string WriteScriptText(const ScriptTable& table) {
    std::string text = std::to_string(table.columns) + "\r\n" + std::to_string(table.rowCount()) + "\r\n";
    for (int column = 0; column < table.columns; ++column)
        for (const std::vector<std::string>& row : table.rows) text += row[column] + "\r\n";
    return text;
}

std::variant<ScriptTable, ScriptFileFault> ReadScriptText(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    std::size_t next = 0;
    const auto columns = ReadCount(lines, next, kScriptColumns, kScriptColumns, "the column count");
    if (const auto* fault = std::get_if<ScriptFileFault>(&columns)) return *fault;
    const auto counted = ReadCount(lines, next, 2, kMaxScriptRows, "the row count");
    if (const auto* fault = std::get_if<ScriptFileFault>(&counted)) return *fault;
    const int rows = std::get<int>(counted);
    const int first = static_cast<int>(next) + 1;  // the line of the first cell
    const int cells = kScriptColumns * rows;
    // Every line past the last cell must be empty, so trailing empty lines are accepted.
    for (int line = first + cells; line <= static_cast<int>(lines.size()); ++line) {
        if (!lines[line - 1].empty())
            return ScriptFileFault{line, "Line " + std::to_string(line) + " of the script file: the file goes on "
                                                                          "past its " + std::to_string(rows) +
                                             " rows."};
    }
    ScriptTable table;
    table.rows.assign(rows, std::vector<std::string>(kScriptColumns));
    for (int column = 0; column < kScriptColumns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int line = ScriptCellLine(rows, row, column, first);
            const std::size_t index = static_cast<std::size_t>(line) - 1;
            // A cell past the end of a short file stays empty rather than failing.
            if (index >= lines.size()) continue;
            if (lines[index].size() > kMaxScriptCellBytes)
                return CellFault(line, row, "the cell holds " + std::to_string(lines[index].size()) +
                                                " bytes; a cell holds at most " +
                                                std::to_string(kMaxScriptCellBytes));
            table.rows[row][column] = std::string(lines[index]);
        }
    }
    // Rows are checked in order; the first faulty one is reported at the file line of its
    // offending cell.
    for (int row = 0; row < rows; ++row) {
        const auto step = ReadScriptStep(table.rows[row]);
        if (const auto* fault = std::get_if<StepFault>(&step)) {
            return CellFault(ScriptCellLine(rows, row, fault->column, first), row, fault->reason);
        }
    }
    return table;
}

std::variant<ScriptTable, ScriptFileFault> ReadScriptFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path, kMaxScriptFileBytes);
    } catch (const PictureError& error) {
        return ScriptFileFault{0, std::string("The script file cannot be read: ") + error.what() + "."};
    }
    // The bytes are viewed as characters without copying; the view lives only during this call.
    return ReadScriptText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace mq
