// mq-render's rows: the checking of --args and --params against a row, the
// defaults it gives, and the --help lines made from it.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/op_registry.h"
#include "support/case_name.h"
#include "support/op_runs.h"
#include "support/small_photo.h"

namespace mq::cli {
namespace {

// A row named Probe with two arguments: "a" limited to 0..9 and "b" with no range. Without sliders
// it reads no --params, and CheckInputs then gives all five values as zero.
OpRow Probe(bool withSliders) {
    OpRow op{"Probe", {{"a", 0, 9}, {"b"}}, std::nullopt, "a row made for the test", nullptr};
    // Slider defaults 1..5, one range per P. P2's range starts at 1, which tests a lower limit
    // above zero.
    if (withSliders) op.sliders = OpSliders{{1, 2, 3, 4, 5}, {{{0, 255}, {1, 360}, {0, 100}, {0, 255}, {0, 255}}}};
    return op;
}

// One CheckInputs case. expected is compared only when refusal is null; otherwise refusal is the
// exact UsageError text.
struct CheckCase {
    const char* name;
    bool withSliders;
    std::vector<int> args;
    std::optional<std::array<int, 5>> params;
    EffectParameters expected;
    const char* refusal;  // nullptr: accepted
};

// Makes gtest print a failing case by its name rather than as the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class RowChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(RowChecks, AcceptWhatTheRowAllowsAndNameWhatItRefuses) {
    const CheckCase& c = GetParam();
    if (!c.refusal) {
        // An accepted case compares all five values at once, so one wrong value shows next to the
        // other four.
        const EffectParameters p = CheckInputs(Probe(c.withSliders), c.args, c.params);
        EXPECT_EQ((std::array{p.P1, p.P2, p.P3, p.P4, p.P5}),
                  (std::array{c.expected.P1, c.expected.P2, c.expected.P3, c.expected.P4, c.expected.P5}));
        return;
    }
    try {
        CheckInputs(Probe(c.withSliders), c.args, c.params);
        // This is reached only if CheckInputs returned instead of throwing. An exception other
        // than UsageError is not caught here and fails the test by itself.
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), c.refusal);
    }
}

// Given as Probe's "b" to show that an argument without a range accepts even the lowest int.
constexpr int kLowest = std::numeric_limits<int>::min();

// Argument refusals read "row: name value is not lo..hi"; slider refusals read "row: Pn = value is
// not lo..hi". Example: SliderBelowItsLowestAboveZero sends P2 = 0 against the range 1..360. Too
// few arguments is refused by count before any range is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowChecks,
    testing::Values(
        CheckCase{"DefaultsWithoutParams", true, {0, 5}, std::nullopt, {1, 2, 3, 4, 5}, nullptr},
        CheckCase{"ParamsAtTheirMaxima", true, {9, kLowest}, std::array{255, 360, 100, 255, 255},
                  {255, 360, 100, 255, 255}, nullptr},
        CheckCase{"NoSlidersGiveZeros", false, {3, 3}, std::nullopt, {}, nullptr},
        CheckCase{"ArgumentAboveItsRange", true, {10, 0}, std::nullopt, {}, "Probe: a 10 is not 0..9"},
        CheckCase{"ArgumentBelowItsRange", true, {-1, 0}, std::nullopt, {}, "Probe: a -1 is not 0..9"},
        CheckCase{"TooFewArguments", true, {1}, std::nullopt, {}, "Probe takes 2 --args values, 1 given"},
        CheckCase{"SliderAboveItsRange", true, {0, 0}, std::array{0, 361, 0, 0, 0}, {},
                  "Probe: P2 = 361 is not 1..360"},
        CheckCase{"SliderBelowItsLowestAboveZero", true, {0, 0}, std::array{0, 0, 0, 0, 0}, {},
                  "Probe: P2 = 0 is not 1..360"},
        CheckCase{"NegativeSlider", true, {0, 0}, std::array{0, 1, 0, -1, 0}, {}, "Probe: P4 = -1 is not 0..255"},
        CheckCase{"ParamsForARowWithoutSliders", false, {0, 0}, std::array{0, 0, 0, 0, 0}, {},
                  "Probe reads no --params"}),
    test::CaseName());

struct EffectRangeCase {
    const char* name;
    const char* op;
    std::array<int, 5> params;
    const char* refusal;  // nullptr: accepted
};

void PrintTo(const EffectRangeCase& c, std::ostream* os) { *os << c.name; }

// Runs the real registered rows, not Probe, to check each effect's own slider ranges.
class EffectRanges : public testing::TestWithParam<EffectRangeCase> {};

// The effects and their engine routines take the values the panel's sliders
// can make, no more.
TEST_P(EffectRanges, AreThePanelsSliderRanges) {
    OpRegistry registry;
    RegisterAllOps(registry);
    const EffectRangeCase& c = GetParam();
    const OpRow& op = *registry.find(c.op);
    if (!c.refusal) {
        // Effect rows here get an empty --args list and only the five --params.
        EXPECT_NO_THROW(CheckInputs(op, {}, c.params));
        return;
    }
    try {
        CheckInputs(op, {}, c.params);
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), c.refusal);
    }
}

// effect:6 takes P2 in 1..10 and effect:7 takes P1 in 0..10. BilateralBlockSmooth refuses P2 = 11
// just as effect:6 does. effect:26 allows P2 up to 360, and effect:0 caps P3 at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectRanges,
    testing::Values(
        EffectRangeCase{"Effect6AtItsLimits", "effect:6", {255, 10, 100, 255, 255}, nullptr},
        EffectRangeCase{"Effect6BelowItsP2", "effect:6", {35, 0, 30, 140, 0}, "effect:6: P2 = 0 is not 1..10"},
        EffectRangeCase{"Effect6AboveItsP2", "effect:6", {35, 11, 30, 140, 0}, "effect:6: P2 = 11 is not 1..10"},
        EffectRangeCase{"Effect7AtItsLimit", "effect:7", {10, 30, 60, 140, 0}, nullptr},
        EffectRangeCase{"Effect7AboveItsP1", "effect:7", {200, 30, 60, 140, 0}, "effect:7: P1 = 200 is not 0..10"},
        EffectRangeCase{"ItsRoutineLikewise", "BilateralBlockSmooth", {35, 11, 30, 140, 0},
                        "BilateralBlockSmooth: P2 = 11 is not 1..10"},
        EffectRangeCase{"HalftoneAngle", "effect:26", {12, 361, 100, 0, 0}, "effect:26: P2 = 361 is not 0..360"},
        EffectRangeCase{"P3AboveItsRange", "effect:0", {0, 0, 101, 0, 0}, "effect:0: P3 = 101 is not 0..100"}),
    test::CaseName());

// Probe has two arguments, so registry.add throws std::logic_error for a one-value example and
// accepts a two-value one.
TEST(OpRows, ARowsExampleGivesEveryArgument) {
    OpRegistry registry;
    OpRow op = Probe(false);
    op.example = {1};
    EXPECT_THROW(registry.add(op), std::logic_error);
    op.example = {1, 2};
    EXPECT_NO_THROW(registry.add(op));
}

// The matched strokes' pass is the engine's coarse (1) or detail (2) pass.
// A pass up to 2147483647 was once offered, and the engine's progress pass
// number, 2 x pass, overflowed there.
TEST(OpRows, TheMatchedStrokesTakePass1Or2Only) {
    const Bitmap picture = test::SmallPhoto(24, 20);
    // The fourth argument is the pass; 2 is the detail pass and is accepted.
    EXPECT_NO_THROW(test::RunRegisteredOp("PaintMatchedBrushStrokes", picture, {27, 199, 104, 2}));
    try {
        // The largest int as the pass must be refused before the engine runs, with the message
        // naming the allowed range 1..2.
        test::RunRegisteredOp("PaintMatchedBrushStrokes", picture, {27, 199, 104, std::numeric_limits<int>::max()});
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), "PaintMatchedBrushStrokes: pass 2147483647 is not 1..2");
    }
}

// Each row's help is a name line with "--args" and its argument names when it has any, an indented
// summary, an indented ranges or --params line, and an "e.g." line with the example. The last
// string also checks that InvertColours, which takes no arguments, comes directly before
// ChangeSaturation.
TEST(OpRows, HelpDescribesEachRowFromItsFields) {
    OpRegistry registry;
    RegisterAllOps(registry);
    const std::string help = HelpText(registry);
    for (const char* line : {
             "  DrawEdgeStrokes --args threshold,intensity,length\n"
             "      grey strokes along the edges on white (the painters' outline layer)\n"
             "      threshold 0..255, intensity 0..255, length 0..255\n"
             "      e.g. --args 4,180,20\n",
             "  PaintHalfToneLines\n"
             "      vertical halftone strokes on white; P1 cell size, P3 colour intensity\n"
             "      --params P1 0..255, P2 0..360, P3 0..100, P4 0..255, P5 0..255; defaults 12,45,100,0,0\n",
             "  InvertColours\n      the negative\n  ChangeSaturation --args Percent\n",
         })
        EXPECT_NE(help.find(line), std::string::npos) << line;
}

// The --params line of an effect in --help (the first after its name).
std::string ParamsLineOf(const std::string& help, const std::string& op) {
    // Searching for "  name\n" matches only a name line with nothing after the name, which is how
    // an effect's name line reads; a name that is not found gives an empty string.
    const std::size_t name = help.find("  " + op + "\n");
    if (name == std::string::npos) return {};
    const std::size_t start = help.find("      --params ", name);
    // Keeps the line up to its newline, without the newline itself.
    return help.substr(start, help.find('\n', start) - start);
}

// Each effect's help shows its own slider ranges and defaults; effect:6, for example, lists P2
// 1..10 and defaults 35,5,30,140,0.
TEST(OpRows, HelpGivesEachEffectsSliderRanges) {
    OpRegistry registry;
    RegisterAllOps(registry);
    const std::string help = HelpText(registry);
    EXPECT_EQ(ParamsLineOf(help, "effect:6"),
              "      --params P1 0..255, P2 1..10, P3 0..100, P4 0..255, P5 0..255; defaults 35,5,30,140,0");
    EXPECT_EQ(ParamsLineOf(help, "effect:7"),
              "      --params P1 0..10, P2 0..255, P3 0..100, P4 0..255, P5 0..255; defaults 5,30,60,140,0");
    EXPECT_EQ(ParamsLineOf(help, "effect:26"),
              "      --params P1 0..255, P2 0..360, P3 0..100, P4 0..255, P5 0..255; defaults 12,45,100,0,0");
}

}  // namespace
}  // namespace mq::cli
