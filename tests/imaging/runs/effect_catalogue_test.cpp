/*
 * Checks the effect catalogue against the program's English language table and against fixed
 * expectations. Rows of the effect list are either headers or effect rows, and each effect row
 * carries an effect number, a sample index and a text taken from a language table. Some texts are
 * derived from another line of that table. Effects 0 to 29 each have default parameters, slider
 * captions, visibility flags and slider ranges. Every lookup outside its range must throw
 * std::out_of_range.
 */
#include "imaging/runs/effect_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace mq::runs {
namespace {

// The English table of the program, line n at index n.
const std::vector<std::string>& EnglishLines() {
    // The file is read once on first use and kept for the rest of the test run. If it cannot be
    // opened, the vector stays empty and every line reads as an empty string.
    static const std::vector<std::string> lines = [] {
        std::ifstream file(MQ_SOURCE_DIR "/resources/lang/English.txt");
        std::vector<std::string> read;
        for (std::string line; std::getline(file, line);) {
            // A table saved with CRLF line endings would otherwise leave a trailing carriage
            // return on every text and fail every comparison.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            read.push_back(line);
        }
        return read;
    }();
    return lines;
}

std::string English(int line) {
    const auto& lines = EnglishLines();
    // A line past the end of the table yields an empty string rather than failing, so a short
    // table shows up as a text mismatch.
    return line < static_cast<int>(lines.size()) ? lines[line] : std::string();
}

// A table whose line n reads "Ln", to see which line a text comes from.
std::string Numbered(int line) { return "L" + std::to_string(line); }

struct RowCase {
    std::string name;
    int row;
    int effect;  // -1: header
    int sample;  // -1: none
    std::string text;
};

class EffectListRow : public testing::TestWithParam<RowCase> {};

// Header rows have no effect and no sample, and SetUpEffectOfRow gives 14 for them. For example,
// row 0 gives 14 while row 8 gives effect 3. RowOfEffect is only checked for effect rows, where it
// must invert EffectOfRow.
TEST_P(EffectListRow, HasItsEffectSampleAndEnglishText) {
    const RowCase& c = GetParam();
    EXPECT_EQ(IsHeaderRow(c.row), c.effect < 0);
    EXPECT_EQ(EffectOfRow(c.row).value_or(-1), c.effect);
    EXPECT_EQ(SetUpEffectOfRow(c.row), c.effect < 0 ? 14 : c.effect);
    EXPECT_EQ(SampleOfRow(c.row).value_or(-1), c.sample);
    EXPECT_EQ(RowText(c.row, English), c.text);
    if (c.effect >= 0) {
        EXPECT_EQ(RowOfEffect(c.effect), c.row);
    }
}

// Row 35's text ends in exactly 53 spaces. The comparison is exact, so that padding is part of the
// expected text.
const std::string k53Spaces(53, ' ');

INSTANTIATE_TEST_SUITE_P(
    AllRows, EffectListRow,
    testing::Values(
        RowCase{"r00", 0, -1, -1, "Pencil sketch effects"},
        RowCase{"r01", 1, 0, 0, "Pencil sketch 1"},
        RowCase{"r02", 2, 1, 1, "Pencil sketch 2 (b&w)"},
        RowCase{"r03", 3, 2, 2, "Pencil sketch 3 (color)"},
        RowCase{"r04", 4, 16, 3, "Oil pastel sketch (color)"},
        RowCase{"r05", 5, 23, 4, "Pencil sketch 4"},
        RowCase{"r06", 6, 24, 5, "Pencil sketch 5"},
        RowCase{"r07", 7, -1, -1, "Pen & Ink sketch effects"},
        RowCase{"r08", 8, 3, 6, "Pen & Ink sketch 1"},
        RowCase{"r09", 9, 21, 7, "Pen & Ink sketch 2"},
        RowCase{"r10", 10, -1, -1, "Painting effects"},
        RowCase{"r11", 11, 4, 8, "Painting 1 (watercolor)"},
        RowCase{"r12", 12, 5, 9, "Painting 2 (brushstrokes)"},
        RowCase{"r13", 13, 6, 10, "Painting 3 (median + bilateral filter)"},
        RowCase{"r14", 14, 7, 11, "Painting 4 (recursive median filter)"},
        RowCase{"r15", 15, 8, 12, "Painting 5 (watercolor)"},
        RowCase{"r16", 16, 9, 13, "Painting 6 (oil painting)"},
        RowCase{"r17", 17, 15, 14, "Painting 7 (brushstrokes)"},
        RowCase{"r18", 18, 20, 15, "Painting 8 (expressive brushstrokes)"},
        RowCase{"r19", 19, 27, 16, "Painting 9 (watercolor)"},
        RowCase{"r20", 20, 28, 17, "Painting 10 (brushstrokes)"},
        RowCase{"r21", 21, -1, -1, "Stylized effects"},
        RowCase{"r22", 22, 10, 18, "Pixelation"},
        RowCase{"r23", 23, 11, 19, "Colored dots"},
        RowCase{"r24", 24, 17, 20, "Cartoon 1"},
        RowCase{"r25", 25, 18, 21, "Cartoon 2"},
        RowCase{"r26", 26, 22, 22, "Emergence"},
        RowCase{"r27", 27, 25, 23, "Emergence 2"},
        RowCase{"r28", 28, 26, 24, "Linear halftoning"},
        RowCase{"r29", 29, 29, 25, "Abstract"},
        RowCase{"r30", 30, -1, -1, "Miscellaneous effects"},
        RowCase{"r31", 31, 12, 26, "Vivify photo"},
        RowCase{"r32", 32, 19, 27, "Vintage photo"},
        RowCase{"r33", 33, 13, 28, "Merge source and result images"},
        RowCase{"r34", 34, -1, -1, "No effect"},
        RowCase{"r35", 35, 14, 29, "Frame, texture and text only" + k53Spaces}),
    test::CaseName{});

// Thirty distinct effect numbers with a smallest of 0 and a largest of 29 can only be the full set
// 0 to 29, so these three checks together prove each effect has exactly one row.
TEST(EffectList, EveryEffectHasExactlyOneRow) {
    std::set<int> effects;
    for (int row = 0; row < kRowCount; ++row) {
        if (const auto effect = EffectOfRow(row)) {
            EXPECT_TRUE(effects.insert(*effect).second) << *effect;
        }
    }
    EXPECT_EQ(effects.size(), 30u);
    EXPECT_EQ(*effects.begin(), 0);
    EXPECT_EQ(*effects.rbegin(), 29);
}

TEST(EffectList, DerivedRowsFollowTheLanguageTheyAreIn) {
    // A language whose lines differ: the derivation works on that text,
    // every occurrence, case-sensitive, one whole character dropped.
    const auto other = [](int line) -> std::string {
        switch (line) {
            case 82: return "Bleistift 1";
            case 87: return "Tinte 1é";
            case 89: return "Malen 1 (Aquarell 11)";
            case 95: return "Bild 7 (7 Striche)";
            case 206: return "Auftauchen";
            case 106: return "Nur Rahmen";
            default: return "x";
        }
    };
    EXPECT_EQ(RowText(5, other), "Bleistift 4");
    EXPECT_EQ(RowText(9, other), "Tinte 12");
    EXPECT_EQ(RowText(19, other), "Malen 9 (Aquarell 99)");
    EXPECT_EQ(RowText(20, other), "Bild 10 (10 Striche)");
    EXPECT_EQ(RowText(27, other), "Auftauchen 2");
    EXPECT_EQ(RowText(35, other), "Nur Rahmen" + k53Spaces);
    // With an empty source line there is nothing to drop, so only the appended "4" remains.
    EXPECT_EQ(RowText(5, [](int) { return std::string(); }), "4");
}

// In captions, each entry is either a language line number or one of the sentinels kNone or k8Sp.
// In shown, each flag marks whether slider P1 to P5 is shown.
struct EffectCase {
    std::string name;
    int effect;
    ParamRow defaults;
    std::array<int, 5> captions;  // language lines, kNone or k8Sp
    std::array<bool, 5> shown;
    SliderRange p1, p2;
};

const SliderRange kStd{0, 255, 5};
constexpr std::array<bool, 5> kAll{true, true, true, true, true};
constexpr std::array<bool, 5> kFour{true, true, true, true, false};
constexpr std::array<bool, 5> kThree{true, true, true, false, false};
// Both sentinels are negative so they can never match a real language line number.
constexpr int kNone = -1;
constexpr int k8Sp = -2;
using E = EffectCase;

std::string ExpectedCaption(int line) {
    if (line == kNone) return "";
    if (line == k8Sp) return std::string(8, ' ');
    return Numbered(line);
}

class EffectTable : public testing::TestWithParam<EffectCase> {};

// Captions are read through the numbered table, so a wrong line shows up as the wrong "L" number.
// P3 always has the range {0, 100, 5} and P4 and P5 the standard one. Only P1 and P2 vary between
// effects.
TEST_P(EffectTable, HasItsDefaultsCaptionsControlsAndRanges) {
    const EffectCase& c = GetParam();
    EXPECT_EQ(Effect(c.effect).defaults, c.defaults);
    EXPECT_EQ(DefaultParams()[c.effect], c.defaults);
    for (int k = 0; k < kParamCount; ++k) {
        EXPECT_EQ(ParamCaption(c.effect, k, Numbered), ExpectedCaption(c.captions[k])) << "P" << k + 1;
    }
    EXPECT_EQ(Effect(c.effect).shown, c.shown);
    EXPECT_EQ(SliderRangeOf(c.effect, 0), c.p1);
    EXPECT_EQ(SliderRangeOf(c.effect, 1), c.p2);
    EXPECT_EQ(SliderRangeOf(c.effect, 2), (SliderRange{0, 100, 5}));
    EXPECT_EQ(SliderRangeOf(c.effect, 3), kStd);
    EXPECT_EQ(SliderRangeOf(c.effect, 4), kStd);
}

// Effect 14 shows no slider and has no captions. Effect 13 gives P4 and P5 eight-space captions
// even though those sliders are hidden.
INSTANTIATE_TEST_SUITE_P(
    AllEffects, EffectTable,
    testing::Values(
        E{"e00", 0, {25, 100, 80, 160, 25}, {43, 44, 45, 46, 47}, kAll, kStd, kStd},
        E{"e01", 1, {7, 127, 30, 127, 0}, {43, 44, 48, 46, kNone}, kFour, kStd, kStd},
        E{"e02", 2, {10, 200, 20, 50, 50}, {43, 44, 48, 46, 45}, kAll, kStd, kStd},
        E{"e03", 3, {50, 50, 90, 110, 0}, {43, 44, 45, 46, kNone},
                   {true, true, false, true, false}, kStd, kStd},
        E{"e04", 4, {90, 110, 25, 140, 50}, {49, 44, 50, 46, 55}, kAll, kStd, kStd},
        E{"e05", 5, {135, 80, 25, 135, 135}, {48, 66, 56, 45, 55}, kAll, kStd, kStd},
        E{"e06", 6, {35, 5, 30, 140, 0}, {49, 52, 50, 46, kNone}, kFour, kStd, {1, 10, 1}},
        E{"e07", 7, {5, 30, 60, 140, 0}, {50, 53, 45, 46, kNone}, kFour, {0, 10, 1}, kStd},
        E{"e08", 8, {200, 10, 60, 160, 70}, {50, 54, 45, 46, 55}, kAll, kStd, kStd},
        E{"e09", 9, {200, 10, 60, 140, 50}, {50, 54, 45, 46, 55}, kAll, kStd, kStd},
        E{"e10", 10, {65, 100, 55, 15, 180}, {56, 57, 45, 58, 59}, kAll, kStd, kStd},
        E{"e11", 11, {65, 100, 55, 15, 180}, {56, 60, 45, 61, 62}, kAll, kStd, kStd},
        E{"e12", 12, {35, 100, 55, 128, 20}, {43, 44, 45, 46, 47}, kAll, kStd, kStd},
        E{"e13", 13, {127, 0, 50, 0, 0}, {63, 228, 46, k8Sp, k8Sp}, kThree, kStd, kStd},
        E{"e14", 14, {200, 10, 60, 160, 70}, {kNone, kNone, kNone, kNone, kNone}, {}, kStd, kStd},
        E{"e15", 15, {10, 200, 50, 30, 190}, {64, 65, 66, 44, 67}, kAll, kStd, kStd},
        E{"e16", 16, {0, 200, 20, 100, 200}, {68, 69, 70, 44, 71}, kAll, kStd, kStd},
        E{"e17", 17, {225, 70, 55, 220, 127}, {50, 54, 46, 44, 45}, kAll, kStd, kStd},
        E{"e18", 18, {30, 30, 10, 127, 0}, {49, 44, 50, 46, kNone}, kFour, kStd, kStd},
        E{"e19", 19, {255, 127, 50, 220, 140}, {50, 72, 73, 74, 46}, kAll, kStd, kStd},
        E{"e20", 20, {50, 25, 70, 85, 215}, {65, 66, 67, 47, 200}, kAll, kStd, kStd},
        E{"e21", 21, {40, 160, 40, 0, 0}, {200, 46, 54, kNone, kNone}, kThree, kStd, kStd},
        E{"e22", 22, {100, 80, 30, 25, 130}, {56, 70, 47, 61, 62}, kAll, kStd, kStd},
        E{"e23", 23, {20, 100, 25, 10, 140}, {43, 70, 48, 56, 45}, kAll, kStd, kStd},
        E{"e24", 24, {50, 150, 25, 128, 200}, {43, 44, 63, 46, 45}, kAll, kStd, kStd},
        E{"e25", 25, {130, 100, 10, 15, 180}, {56, 70, 47, 61, 62}, kAll, kStd, kStd},
        E{"e26", 26, {12, 45, 100, 0, 0}, {56, 231, 45, kNone, kNone}, kThree, kStd, {0, 360, 7}},
        E{"e27", 27, {7, 170, 90, 127, 10}, {70, 52, 51, 44, 46}, kAll, kStd, kStd},
        E{"e28", 28, {50, 50, 50, 130, 130}, {64, 70, 56, 50, 161}, kAll, kStd, kStd},
        E{"e29", 29, {150, 15, 55, 127, 127}, {62, 70, 45, 46, 47}, kAll, kStd, kStd}),
    test::CaseName{});

// Only effect 15 has max mode {2, 100}, only 22 and 25 have {1, 255}, and every other effect has
// none. keepP4BelowP5 holds only for effects 10 and 11.
TEST(EffectTable, MaxModesAndTheSizePair) {
    for (int effect = 0; effect < kEffectCount; ++effect) {
        const EffectEntry& e = Effect(effect);
        if (effect == 15) EXPECT_EQ(e.maxMode, (MaxMode{2, 100}));
        else if (effect == 22 || effect == 25) EXPECT_EQ(e.maxMode, (MaxMode{1, 255}));
        else EXPECT_FALSE(e.maxMode) << effect;
        EXPECT_EQ(e.keepP4BelowP5, effect == 10 || effect == 11) << effect;
    }
    EXPECT_EQ(Effect(15).extras, Extras::DoubleBrushAndCustomBrush);
    EXPECT_EQ(Effect(20).extras, Extras::CustomBrush);
    EXPECT_EQ(Effect(28).extras, Extras::DoubleBrushAnd3DBrush);
}

// Resetting P2 of effect 26 in an all-zero table copies only its default 45 and leaves the other
// four values at 0. ResetAllParams must then restore every row to its default.
TEST(EffectTable, ResetsCopyTheDefaults) {
    ParamTable params{};
    ResetParam(params, 26, 1);
    EXPECT_EQ(params[26], (ParamRow{0, 45, 0, 0, 0}));
    ResetAllParams(params);
    EXPECT_EQ(params, DefaultParams());
}

// The valid ranges are effects 0 to 29, rows 0 to 35 and slider indices 0 to 4.
// DefaultParameters(29) marks the upper edge that must still succeed.
TEST(EffectTable, RefusesWhatIsNotInIt) {
    EXPECT_THROW(Effect(30), std::out_of_range);
    EXPECT_THROW(Effect(-1), std::out_of_range);
    EXPECT_THROW(EffectOfRow(36), std::out_of_range);
    EXPECT_THROW(RowText(-1, English), std::out_of_range);
    EXPECT_THROW(SliderRangeOf(0, 5), std::out_of_range);
    EXPECT_THROW(RowOfEffect(30), std::out_of_range);
    EXPECT_NO_THROW(DefaultParameters(29));
    EXPECT_THROW(DefaultParameters(30), std::out_of_range);
    EXPECT_THROW(DefaultParameters(-1), std::out_of_range);
}

}  // namespace
}  // namespace mq::runs
