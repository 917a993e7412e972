// The script file: the layout written (column by column, CR LF), read back
// equal, a file cut short, and every kind of file refused with its line
// before anything uses it.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/script_file.h"
#include "support/case_name.h"

namespace mq {
namespace {

// Splits text at each CR LF and drops the pair. Text after the last CR LF is not returned, which
// the check reports. "a\r\nb\r\n" gives {"a", "b"}, and start ends at 6, the size.
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

// A script with an effect row, a resize row and a swap on row 49.
ScriptTable SampleScript() {
    // NewScriptTable gives the header row 0 and rows up to 49, 50 in all, as the layout test's
    // count shows. Only rows 1, 2 and 49 are filled here; the rest stay as created.
    ScriptTable table = NewScriptTable("Action");
    table.rows[1] = {"Pencil sketch 1", "50", "", "80", "", "25", "0"};
    table.rows[2] = {"Resize left image", "400", "300", "", "", "", "101"};
    table.rows[49] = {"Swap left and right images", "", "", "", "", "", "110"};
    return table;
}

// The 0-based index of the line holding a row's code in a 50-row script.
int CodeLineIndex(int row) { return ScriptCellLine(50, row, kCodeColumn) - 1; }

// Reports a fault's message as a failure. std::get then throws std::bad_variant_access, which ends
// the test instead of reading a table that is not there.
const ScriptTable& Table(const std::variant<ScriptTable, ScriptFileFault>& reading) {
    if (const auto* fault = std::get_if<ScriptFileFault>(&reading)) ADD_FAILURE() << fault->message;
    return std::get<ScriptTable>(reading);
}

// The 352 lines are the two counts plus 7 columns of 50 cells, written column by column. Column c,
// row r sits at index 2 + 50c + r, so column 6, row 49 is index 351, the last line.
TEST(ScriptFile, ANewScriptIs352LinesColumnByColumnAndReadsBackEqual) {
    const ScriptTable table = SampleScript();
    const std::string text = WriteScriptText(table);
    const std::vector<std::string> lines = SplitCrLf(text);
    ASSERT_EQ(lines.size(), 352u);
    EXPECT_EQ(lines[0], "7");
    EXPECT_EQ(lines[1], "50");
    EXPECT_EQ(lines[2], "Action");                // column 0, row 0
    EXPECT_EQ(lines[3], "Pencil sketch 1");       // column 0, row 1
    EXPECT_EQ(lines[51], "Swap left and right images");  // column 0, row 49
    EXPECT_EQ(lines[52], "1");                    // column 1, row 0
    EXPECT_EQ(lines[53], "50");
    EXPECT_EQ(lines[54], "400");
    EXPECT_EQ(lines[2 + 6 * 50 + 1], "0");        // column 6, row 1
    EXPECT_EQ(lines[2 + 6 * 50 + 49], "110");
    EXPECT_EQ(Table(ReadScriptText(text)), table);
}

TEST(ScriptFile, ReadsInsertedRowsAndLineFeedsAlone) {
    ScriptTable table = SampleScript();
    // The added row makes 51 rows. Erasing every CR afterwards checks that an LF alone ends a
    // line.
    table.rows.push_back({"Invert colors", "", "", "", "", "", "112"});
    std::string text = WriteScriptText(table);
    EXPECT_EQ(Table(ReadScriptText(text)), table);
    std::erase(text, '\r');
    EXPECT_EQ(Table(ReadScriptText(text)), table);
}

TEST(ScriptFile, AFileCutShortReadsItsMissingCellsAsEmpty) {
    const ScriptTable table = SampleScript();
    const std::vector<std::string> lines = SplitCrLf(WriteScriptText(table));
    std::string cut;
    for (int i = 0; i < 2 + 50 + 3; ++i) cut += lines[i] + "\r\n";  // column 0 and three cells of column 1
    const ScriptTable read = Table(ReadScriptText(cut));
    ASSERT_EQ(read.rowCount(), 50);
    EXPECT_EQ(read.rows[1][0], "Pencil sketch 1");
    EXPECT_EQ(read.rows[1][1], "50");
    EXPECT_EQ(read.rows[2][1], "400");
    EXPECT_EQ(read.rows[2][2], "");
    EXPECT_EQ(read.rows[49][kCodeColumn], "") << "the cut row loses its code and is skipped";
}

// A file cut between the CR and the LF of a line ends that line there: the
// cell holds what came before the CR, and the cells after it are empty.
TEST(ScriptFile, AFileCutBetweenCrAndLfEndsItsLastLineWithTheCr) {
    const ScriptTable table = SampleScript();
    const std::string text = WriteScriptText(table);
    // Dropping only the last byte leaves a final CR, which still ends the last line, so nothing is
    // lost.
    EXPECT_EQ(Table(ReadScriptText(text.substr(0, text.size() - 1))), table) << "cut before the last LF";
    const std::vector<std::string> lines = SplitCrLf(text);
    std::string cut;
    // Keeps the lines through row 3's code, CodeLineIndex(3) being ScriptCellLine(50, 3,
    // kCodeColumn) - 1, so the cut text ends with that empty cell and its CR.
    for (int i = 0; i <= CodeLineIndex(3); ++i) cut += lines[i] + "\r\n";
    cut.pop_back();  // the LF after row 3's empty code
    const ScriptTable read = Table(ReadScriptText(cut));
    EXPECT_EQ(read.rows[3][kCodeColumn], "");
    // Row 2's code lies before the cut and survives; row 49's lies after it and reads empty.
    EXPECT_EQ(read.rows[2][kCodeColumn], "101");
    EXPECT_EQ(read.rows[49][kCodeColumn], "");
}

struct CountForm {
    const char* name;
    std::string head;  // what comes before the cells
};

class ScriptFileCounts : public testing::TestWithParam<CountForm> {};

// Each count is read as a number: blanks and empty lines before it are
// skipped, and the rest of its line is ignored.
TEST_P(ScriptFileCounts, ReadAsNumbers) {
    const std::vector<std::string> lines = SplitCrLf(WriteScriptText(SampleScript()));
    // Only the two count lines vary. The cells from index 2 on are the sample's, so the table read
    // must equal the sample.
    std::string text = GetParam().head;
    for (std::size_t i = 2; i < lines.size(); ++i) text += lines[i] + "\r\n";
    EXPECT_EQ(Table(ReadScriptText(text)), SampleScript());
}

// LineFeedsAlone changes only the count lines, while the cells after them still end in CR LF, so
// both line ends must be read within one file.
INSTANTIATE_TEST_SUITE_P(Forms, ScriptFileCounts,
                         testing::Values(CountForm{"LeadingBlank", " 7\r\n50\r\n"},
                                         CountForm{"TrailingBlank", "7 \r\n50 \r\n"},
                                         CountForm{"TabsAndWordsAfter", "\t7\tcolumns\r\n  50 rows, header included\r\n"},
                                         CountForm{"Plus", "+7\r\n+50\r\n"},
                                         CountForm{"EmptyLinesBefore", "\r\n  \r\n7\r\n\r\n50\r\n"},
                                         CountForm{"LineFeedsAlone", "7\n50\n"}),
                         test::CaseName());

// Unlike the counts, a cell is not trimmed: its leading and trailing blanks survive writing and
// reading.
TEST(ScriptFile, CellsKeepTheirBlanks) {
    ScriptTable table = SampleScript();
    table.rows[3][0] = "  spaced name ";
    EXPECT_EQ(Table(ReadScriptText(WriteScriptText(table))).rows[3][0], "  spaced name ");
}

// line is the 1-based line the fault must name. It is checked both in the field and at the start
// of the message.
struct Refusal {
    const char* name;
    std::string text;  // the file
    int line;          // the line named
};

// The sample script with one cell replaced.
std::string WithCell(int row, int column, const std::string& text) {
    ScriptTable table = SampleScript();
    table.rows[row][column] = text;
    return WriteScriptText(table);
}

// Replaces the two count lines verbatim and leaves the cells laid out for 50 rows, so a count that
// disagrees with them can be tried.
std::string WithCounts(const std::string& columns, const std::string& rows) {
    std::vector<std::string> lines = SplitCrLf(WriteScriptText(SampleScript()));
    lines[0] = columns;
    lines[1] = rows;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class ScriptFileRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ScriptFileRefusal, NamesTheLineAtFault) {
    const auto reading = ReadScriptText(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ScriptFileFault>(reading));
    const ScriptFileFault& fault = std::get<ScriptFileFault>(reading);
    EXPECT_EQ(fault.line, GetParam().line);
    // The message must begin with "Line N of the script file", N being the expected line.
    EXPECT_EQ(fault.message.rfind("Line " + std::to_string(GetParam().line) + " of the script file", 0), 0u)
        << fault.message;
}

// ScriptCellLine gives a 1-based line, so this is the line that a refusal of row 1's code names.
const int kCode1 = ScriptCellLine(50, 1, kCodeColumn);  // the code of row 1

INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileRefusal,
    testing::Values(
        Refusal{"Empty", "", 1}, Refusal{"SixColumns", WithCounts("6", "50"), 1},
        Refusal{"EightColumns", WithCounts("8", "50"), 1},
        Refusal{"ColumnsGlued", WithCounts("7columns", "50"), 1},
        Refusal{"WordBeforeRows", WithCounts("7", "rows 50"), 2},
        Refusal{"RowsMissing", "7\r\n\r\n", 3},
        Refusal{"RowsNotANumber", WithCounts("7", "fifty"), 2},
        Refusal{"OneRow", WithCounts("7", "1"), 2}, Refusal{"TooManyRows", WithCounts("7", "10001"), 2},
        Refusal{"FewerRowsThanCells", WithCounts("7", "49"), ScriptCellLine(50, 49, kCodeColumn)},
        Refusal{"Code30", WithCell(1, kCodeColumn, "30"), kCode1},
        Refusal{"Code99", WithCell(1, kCodeColumn, "99"), kCode1},
        Refusal{"Code100", WithCell(1, kCodeColumn, "100"), kCode1},
        Refusal{"Code113", WithCell(1, kCodeColumn, "113"), kCode1},
        Refusal{"CodeNegative", WithCell(1, kCodeColumn, "-1"), kCode1},
        Refusal{"CodeNotANumber", WithCell(1, kCodeColumn, "x1"), kCode1},
        Refusal{"CodeInHeaderRow", WithCell(0, kCodeColumn, "x"), ScriptCellLine(50, 0, kCodeColumn)},
        Refusal{"CodeOnRow49", WithCell(49, kCodeColumn, "200"), ScriptCellLine(50, 49, kCodeColumn)},
        Refusal{"ParameterNotANumber", WithCell(1, 1, "5.5"), ScriptCellLine(50, 1, 1)},
        Refusal{"ParameterAboveSlider", WithCell(1, 5, "256"), ScriptCellLine(50, 1, 5)},
        Refusal{"P3AboveItsRange", WithCell(1, 3, "101"), ScriptCellLine(50, 1, 3)},
        Refusal{"ParameterBelowSlider", WithCell(1, 2, "-1"), ScriptCellLine(50, 1, 2)},
        Refusal{"ResizeWithoutHeight", WithCell(2, 2, ""), ScriptCellLine(50, 2, 2)},
        Refusal{"ResizeToZero", WithCell(2, 1, "0"), ScriptCellLine(50, 2, 1)},
        Refusal{"ResizeBeyondThePictureLimit", WithCell(2, 2, "15002"), ScriptCellLine(50, 2, 2)},
        Refusal{"ResizeWithAThirdValue", WithCell(2, 3, "7"), ScriptCellLine(50, 2, 3)},
        Refusal{"SwapWithAValue", WithCell(49, 1, "1"), ScriptCellLine(50, 49, 1)},
        Refusal{"LinesPastTheLastCell", WithCounts("7", "50") + "more\r\n", 353},
        Refusal{"NameCellTooLong", WithCell(1, 0, std::string(kMaxScriptCellBytes + 1, 'a')), ScriptCellLine(50, 1, 0)},
        Refusal{"NameCellOfSevenMegabytes", WithCell(2, 0, std::string(7 << 20, 'a')), ScriptCellLine(50, 2, 0)}),
    test::CaseName());

struct QuotedRefusal {
    const char* name;
    std::string text;   // the file
    int line;           // the line named
    std::string quote;  // how the message quotes it
};

// The sample script with its lines ended by CR alone.
std::string CrOnly() {
    std::string text = WriteScriptText(SampleScript());
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\r");
    return text;
}

class ScriptFileQuote : public testing::TestWithParam<QuotedRefusal> {};

TEST_P(ScriptFileQuote, QuotesAShortStretchOfTheLineEscaped) {
    const auto reading = ReadScriptText(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ScriptFileFault>(reading));
    const ScriptFileFault& fault = std::get<ScriptFileFault>(reading);
    EXPECT_EQ(fault.line, GetParam().line);
    EXPECT_NE(fault.message.find(GetParam().quote), std::string::npos) << fault.message;
    // Even a 1 MB line keeps the message under 250 bytes, because the quote is cut.
    EXPECT_LT(fault.message.size(), 250u) << fault.message;
}

const std::string kEllipsis = "\xe2\x80\xa6";

// A quoted stretch longer than 80 bytes is cut to 80 and followed by kEllipsis. NUL and escape
// bytes appear as \x00 and \x1b, so no raw control byte reaches the message.
INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileQuote,
    testing::Values(
        QuotedRefusal{"CrLineEnds", CrOnly(), 1, "\"7\\x0d50\\x0dAction\\x0dPencil sketch 1"},
        QuotedRefusal{"MegabyteCount", std::string(1 << 20, '7'), 1, "\"" + std::string(80, '7') + kEllipsis + "\""},
        QuotedRefusal{"LongestCode", WithCell(1, kCodeColumn, std::string(kMaxScriptCellBytes, 'x')), kCode1,
                      "\"" + std::string(80, 'x') + kEllipsis + "\""},
        QuotedRefusal{"NulInCode", WithCell(1, kCodeColumn, std::string("5\0", 2) + "1"), kCode1,
                      "\"5\\x001\""},
        QuotedRefusal{"EscapeInValue", WithCell(1, 1, "\x1b[2J"), ScriptCellLine(50, 1, 1), "\"\\x1b[2J\""}),
    test::CaseName());

struct StepRangeCase {
    const char* name;
    std::vector<std::string> row;
    const char* reason;  // nullptr: a step
};

// Names a case in gtest's output by its name field alone.
void PrintTo(const StepRangeCase& c, std::ostream* os) { *os << c.name; }

class StepRanges : public testing::TestWithParam<StepRangeCase> {};

// A step's values lie in the ranges of the panel's sliders for its effect,
// which the refusal names.
TEST_P(StepRanges, AreTheEffectsSliderRanges) {
    // ReadScriptStep checks one row on its own, without the rest of the file.
    const auto step = ReadScriptStep(GetParam().row);
    if (!GetParam().reason) {
        EXPECT_TRUE(std::holds_alternative<ScriptStep>(step));
        return;
    }
    ASSERT_TRUE(std::holds_alternative<StepFault>(step));
    EXPECT_EQ(std::get<StepFault>(step).reason, GetParam().reason);
}

// The ranges differ by effect: effect 6 takes 1..10 for its second value yet 255 for its first,
// effect 7 only 0..10 for its first, and code 26 up to 360 for its second.
INSTANTIATE_TEST_SUITE_P(
    Rows, StepRanges,
    testing::Values(StepRangeCase{"Effect6AtItsP2Limits", {"", "255", "10", "", "", "", "6"}, nullptr},
                    StepRangeCase{"Effect6BelowItsP2", {"", "", "0", "", "", "", "6"}, "value 2 0 is outside 1..10"},
                    StepRangeCase{"Effect6AboveItsP2", {"", "", "11", "", "", "", "6"}, "value 2 11 is outside 1..10"},
                    StepRangeCase{"Effect7AtItsP1Limit", {"", "10", "", "", "", "", "7"}, nullptr},
                    StepRangeCase{"Effect7AboveItsP1", {"", "200", "", "", "", "", "7"},
                                  "value 1 200 is outside 0..10"},
                    StepRangeCase{"HalftoneAngle", {"", "", "361", "", "", "", "26"}, "value 2 361 is outside 0..360"}),
    test::CaseName());

TEST(ScriptFile, CellsAfterEmptyLinesBeforeTheCountsAreNamedByTheirOwnLine) {
    const auto reading = ReadScriptText("\r\n" + WithCell(1, kCodeColumn, "113"));
    ASSERT_TRUE(std::holds_alternative<ScriptFileFault>(reading));
    // The leading empty line pushes every cell one line down, and the fault names the line as it
    // stands in that file.
    EXPECT_EQ(std::get<ScriptFileFault>(reading).line, ScriptCellLine(50, 1, kCodeColumn) + 1);
}

TEST(ScriptFile, TheHeaderRowIsNotAStepAndEmptyRowsKeepAnyText) {
    // The header's "1".."5" and an empty row's leftovers are never run.
    EXPECT_TRUE(std::holds_alternative<ScriptTable>(ReadScriptText(WithCell(5, 1, "not a number"))));
}

struct IntegerCase {
    const char* name;
    const char* text;
    // std::nullopt marks a text that must be refused.
    std::optional<int> value;
};

class ScriptInteger : public testing::TestWithParam<IntegerCase> {};

// Only an optional sign followed by decimal digits that fit in an int is read. Blanks, a second
// sign, a hex prefix and 2147483648, one past the 32-bit limit, are all refused.
TEST_P(ScriptInteger, ReadsDecimalsOnly) { EXPECT_EQ(ParseScriptInteger(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Texts, ScriptInteger,
                         testing::Values(IntegerCase{"Plain", "50", 50}, IntegerCase{"Plus", "+7", 7},
                                         IntegerCase{"Minus", "-3", -3}, IntegerCase{"Empty", "", std::nullopt},
                                         IntegerCase{"Sign", "-", std::nullopt},
                                         IntegerCase{"PlusMinus", "+-5", std::nullopt},
                                         IntegerCase{"Blank", " 5", std::nullopt},
                                         IntegerCase{"Trailing", "5 ", std::nullopt},
                                         IntegerCase{"Hex", "0x10", std::nullopt},
                                         IntegerCase{"Beyond32Bits", "2147483648", std::nullopt}),
                         test::CaseName());

}  // namespace
}  // namespace mq
