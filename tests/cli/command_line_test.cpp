// mq-render's command line at its edges: lists of values, the help option and
// the "--" that ends the options.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/case_name.h"

namespace mq::cli {
namespace {

// refusal is the exact message expected; names lists OP, IN and OUT and is checked only when the
// line is accepted without help.
struct LineCase {
    const char* name;
    std::vector<std::string> argv;
    const char* refusal;  // nullptr: accepted
    bool help = false;
    std::vector<std::string> names = {};  // OP, IN and OUT when accepted without help
};

// Makes gtest print a case by its name in failure output instead of dumping its fields.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineEdges : public testing::TestWithParam<LineCase> {};

// A refusal must be a UsageError whose message equals the row's text exactly; an accepted line is
// checked for its help flag and then its names.
TEST_P(CommandLineEdges, ParseAsTheyShould) {
    const LineCase& c = GetParam();
    if (c.refusal) {
        try {
            ParseCommandLine(c.argv);
            FAIL() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_STREQ(e.what(), c.refusal);
        }
        return;
    }
    const CommandLine cl = ParseCommandLine(c.argv);
    EXPECT_EQ(cl.help, c.help);
    // With help set the names are not compared, since a help line need not have them.
    if (!c.help) {
        EXPECT_EQ((std::vector<std::string>{cl.op, cl.input, cl.output}), c.names);
    }
}

// Any empty item in a comma list is refused with the whole list quoted, while a fully empty list
// has its own message. "-h" counts as help only in place of the operation, so elsewhere it is
// taken as a file name, while "--help" counts anywhere before "--". After the first "--" every
// word, even "--", is a name, but options before it are still checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineEdges,
    testing::Values(
        LineCase{"ArgsEndingInAComma", {"Op", "--args", "300,200,", "i.png", "o.png"},
                 "--args: \"300,200,\" has an empty value"},
        LineCase{"ParamsEndingInAComma", {"effect:1", "--params", "1,2,3,4,5,", "i.png", "o.png"},
                 "--params: \"1,2,3,4,5,\" has an empty value"},
        LineCase{"ArgsStartingWithAComma", {"Op", "--args", ",300", "i.png", "o.png"},
                 "--args: \",300\" has an empty value"},
        LineCase{"ArgsWithTwoCommas", {"Op", "--args", "300,,200", "i.png", "o.png"},
                 "--args: \"300,,200\" has an empty value"},
        LineCase{"EmptyArgs", {"Op", "--args", "", "i.png", "o.png"}, "--args: no values given"},
        LineCase{"ALoneComma", {"Op", "--args", ",", "i.png", "o.png"}, "--args: \",\" has an empty value"},
        LineCase{"ArgsThatAreNoNumber", {"Op", "--args", "3x", "i.png", "o.png"},
                 "--args: \"3x\" is not a whole number"},
        LineCase{"ArgsGiven", {"Op", "--args", "300,-2", "i.png", "o.png"}, nullptr, false, {"Op", "i.png", "o.png"}},
        LineCase{"HelpInPlaceOfTheOperation", {"-h"}, nullptr, true},
        LineCase{"LongHelpAnywhere", {"Op", "i.png", "--help"}, nullptr, true},
        LineCase{"AnInputNamedH", {"Op", "-h", "o.png"}, nullptr, false, {"Op", "-h", "o.png"}},
        LineCase{"AnOutputNamedH", {"Op", "i.png", "-h"}, nullptr, false, {"Op", "i.png", "-h"}},
        LineCase{"NamesAfterTheEndOfOptions", {"Op", "--seed", "3", "--", "--help", "--seed"}, nullptr, false,
                 {"Op", "--help", "--seed"}},
        LineCase{"AnEndOfOptionsAfterTheEnd", {"Op", "--", "i.png", "--"}, nullptr, false, {"Op", "i.png", "--"}},
        LineCase{"OptionsBeforeTheEndStillCount", {"Op", "--bogus", "--", "i.png", "o.png"}, "unknown option --bogus"},
        LineCase{"ANameAfterTheEndIsNoOption", {"Op", "--", "--dpi", "i.png", "o.png"},
                 "expected OP IN OUT (see --help)"}),
    test::CaseName());

// With --out-dir the names after "--" go to the input list, so "--overwrite" there is an input and
// leaves the overwrite flag false.
TEST(CommandLineEdges, BatchInputsAfterTheEndOfOptions) {
    const CommandLine cl = ParseCommandLine({"effect:0", "--out-dir", "o", "--", "-h", "--overwrite"});
    EXPECT_FALSE(cl.overwrite);
    EXPECT_EQ(cl.inputs, (std::vector<std::string>{"-h", "--overwrite"}));
}

}  // namespace
}  // namespace mq::cli
