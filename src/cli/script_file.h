// The script: a table of steps, one a row, each an effect with up to five
// parameter values or a picture command, and the ".mbs" file that holds it.
//
// The file is text, lines ended by CR LF: the column count (7), the row
// count (header row included), then every cell column by column, the rows
// of column 0 first; an empty cell is an empty line. Reading takes each
// count as a number before which blanks and empty lines are skipped and
// after which the rest of its line is ignored, then each cell as a whole
// line. It checks the whole file before anything uses it, so a script that
// would fail half-way through is refused with the line at fault.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mq {

inline constexpr int kScriptColumns = 7;    // the name, P1..P5 and the code
inline constexpr int kScriptParamCount = 5;
inline constexpr int kCodeColumn = 6;
inline constexpr int kNewScriptRows = 50;   // the header row and 49 steps
inline constexpr int kMaxScriptRows = 10000;
// A script file is at most this long: 10000 rows of 7 cells of ordinary
// step names and numbers fit with room to spare.
inline constexpr long long kMaxScriptFileBytes = 8 << 20;
// A cell is at most this long: a step's name or a number, with room for a
// note. The grid lays out every cell it shows whole, and a cell of
// megabytes would hold the window for seconds at every repaint.
inline constexpr std::size_t kMaxScriptCellBytes = 1000;

// The command codes of picture steps; 0..29 are effects.
enum ScriptCode : int {
    kResizeLeftCode = 101,
    kAutoContrastCode = 102,
    kRotateLeftCode = 103,
    kRotateRightCode = 104,
    kStoreLeftCode = 105,
    kStoreRightCode = 106,
    kRetrieveLeftCode = 107,
    kRetrieveRightCode = 108,
    kResizeRightCode = 109,
    kSwapCode = 110,
    kRestoreSourceCode = 111,
    kInvertCode = 112,
};

// The cells of a script, rows[row][column]; every row has `columns` cells.
struct ScriptTable {
    int columns = kScriptColumns;
    std::vector<std::vector<std::string>> rows;

    int rowCount() const { return static_cast<int>(rows.size()); }
    bool operator==(const ScriptTable&) const = default;
};

// A new script: `rows` rows of empty cells but the header row's texts.
ScriptTable NewScriptTable(const std::string& actionHeader, int rows = kNewScriptRows);

// A signed decimal integer, nothing else (no blanks), within a 32-bit int.
std::optional<int> ParseScriptInteger(std::string_view text);

// One row read as a step. Cells that are empty leave their slider as it is;
// for the two resizes P1 and P2 are the new width and height.
struct ScriptStep {
    int code = 0;
    std::array<std::optional<int>, kScriptParamCount> params{};
};

// What is wrong with a row: the column at fault and why.
struct StepFault {
    int column = 0;
    std::string reason;
};

// The range parameter k (0-based) of a step with this code must lie in, or
// nothing when the step takes no value there: an effect's slider range, a
// picture size for a resize.
std::optional<std::pair<int, int>> ScriptParamRange(int code, int k);

// Reads a row as a step: nothing for a row without a code (it is skipped),
// a fault for a code or parameter that is not a script step's.
std::variant<std::monostate, ScriptStep, StepFault> ReadScriptStep(const std::vector<std::string>& row);

// The file's text for a table.
std::string WriteScriptText(const ScriptTable& table);

// Why a file was refused: its 1-based line and a message naming it.
struct ScriptFileFault {
    int line = 0;
    std::string message;
};

// Reads and checks a whole file: 7 columns, 2 .. kMaxScriptRows rows, no cell
// longer than kMaxScriptCellBytes, and every step row a valid step. A file cut short (also between the CR and
// the LF of its last line) reads its missing cells as empty; lines past the
// last cell must be empty.
std::variant<ScriptTable, ScriptFileFault> ReadScriptText(std::string_view text);

// Reads and checks a script file as ReadScriptText does. Only a regular file
// of at most kMaxScriptFileBytes is read; a FIFO or a device is refused at
// once instead of waited on. A file that cannot be read is a fault of line
// 0 whose message names the file.
std::variant<ScriptTable, ScriptFileFault> ReadScriptFile(const std::string& path);

// The file line that holds a cell of a table of `rows` rows whose cells
// start on line `first` (3 when the counts fill lines 1 and 2).
inline int ScriptCellLine(int rows, int row, int column, int first = 3) { return first + column * rows + row; }

}  // namespace mq
