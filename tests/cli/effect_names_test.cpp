// mq-render's --help names each whole effect as the settings panel's effect
// list does in English, also the names derived from another row's text.
#include "cli/effect_names.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/command_line.h"
#include "cli/op_registry.h"
#include "support/case_name.h"

namespace mq::cli {
namespace {

// One effect: its number, its English panel name and the routine named in parentheses on the help
// line.
struct NameCase {
    std::string name;
    int effect;
    std::string panelName;
    std::string routine;
};

class EffectHelpName : public testing::TestWithParam<NameCase> {};

// The help text must contain the exact two-line form: "effect:N" on its own line, then the panel
// name, indented six spaces, followed by the effect number and routine.
TEST_P(EffectHelpName, BeginsTheEffectsHelpLine) {
    const NameCase& c = GetParam();
    EXPECT_EQ(EffectPanelName(c.effect), c.panelName);
    OpRegistry registry;
    RegisterAllOps(registry);
    const std::string line = "  effect:" + std::to_string(c.effect) + "\n      " + c.panelName +
                             ": the whole effect " + std::to_string(c.effect) + " (" + c.routine + "), with";
    EXPECT_NE(HelpText(registry).find(line), std::string::npos) << line;
}

// Besides plain rows, these cover names derived from another row's text: trailing blanks dropped,
// a last letter or digit replaced, and text appended.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectHelpName,
    testing::Values(NameCase{"firstLine", 0, "Pencil sketch 1", "ProcessPencilSketch"},
                    NameCase{"frameOnlyWithoutItsTrailingBlanks", 14, "Frame, texture and text only",
                             "ProcessNoFilter"},
                    NameCase{"cartoon", 17, "Cartoon 1", "ProcessCartoonify"},
                    NameCase{"lastLetterReplaced", 21, "Pen & Ink sketch 2", "ProcessPenandInkSketch2"},
                    NameCase{"digitReplaced", 27, "Painting 9 (watercolor)", "ProcessPainting9"},
                    NameCase{"textAppended", 25, "Emergence 2", "ProcessShadedTriangles"}),
    test::CaseName());

// Row 82 holds effect 0's panel name; an index far past the table gives an empty string rather
// than an error.
TEST(EnglishLine, IsTheTablesLineWithoutItsEndAndEmptyPastTheEnd) {
    EXPECT_EQ(EnglishLine(0), "File");
    EXPECT_EQ(EnglishLine(82), "Pencil sketch 1");
    EXPECT_EQ(EnglishLine(1000000), "");
}

}  // namespace
}  // namespace mq::cli
