// The resize window's field rules on a 1000 x 750 source: per cent and
// pixels kept in step, the ratio carried through thousandths, the cuts at
// three times and 300 %, the desktop's size, and what OK refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/case_name.h"
#include "tools/resize_fields.h"

namespace mq {
namespace {

// Source width and height passed to every field function; 1000 x 750 is a 4:3 source, so a width
// of 500 derives a height of 375.
constexpr int kSw = 1000, kSh = 750;

// One table row: a name, an action applied to freshly opened fields, and the four field texts
// expected after it, compared as strings.
struct FieldCase {
    const char* name;
    // Mutates the fields through the same calls the window makes on a key release or a click; the
    // empty action in the first row checks the opened state.
    std::function<void(ResizeFields&)> typed;  // what the user did
    const char* width;
    const char* height;
    const char* widthPercent;
    const char* heightPercent;
};

class Fields : public testing::TestWithParam<FieldCase> {};

TEST_P(Fields, FollowTheUser) {
    const FieldCase& c = GetParam();
    ResizeFields f = OpenedFields(kSw, kSh);
    c.typed(f);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.widthPercent, c.widthPercent);
    EXPECT_EQ(f.heightPercent, c.heightPercent);
    // An empty width is skipped because std::stoi throws on it; otherwise the bar sits at the
    // width but never below 1, as in the 0 % row where the width reads "1".
    if (!f.width.empty()) {
        EXPECT_EQ(f.widthBar, std::max(1, std::stoi(f.width)));
    }
}

// The text is written first because the handler reads the field to derive the others.
void TypeWidthPercent(ResizeFields& f, const char* text) {
    f.widthPercent = text;
    WidthPercentTyped(f, kSw, kSh);
}
void TypeWidth(ResizeFields& f, const char* text) {
    f.width = text;
    WidthTyped(f, kSw, kSh);
}

// Traces through the thousandths ratio: 333 px is 0.333 of 1000, so 33 % and 0.333 x 750 = 249.75,
// cut to 249; the bar at 250 gives 0.25 x 750 = 187.5, cut to 187; a height of 300 gives 300 / 750
// = 0.4, so 400 wide and 40 %; the desktop's 1920 x 1080 gives 192 % and 1080 / 750 = 144 %.
INSTANTIATE_TEST_SUITE_P(
    Table, Fields,
    testing::Values(
        FieldCase{"Opened", [](ResizeFields&) {}, "1000", "750", "100", "100"},
        FieldCase{"HalfWidthKeepsTheRatio", [](ResizeFields& f) { TypeWidthPercent(f, "50"); }, "500", "375",
                  "50", "50"},
        FieldCase{"NoPerCentIsTheBarsLeastWidth", [](ResizeFields& f) { TypeWidthPercent(f, "0"); }, "1", "0",
                  "0", "0"},
        FieldCase{"PerCentCutAt300", [](ResizeFields& f) { TypeWidthPercent(f, "450"); }, "3000", "2250", "300",
                  "300"},
        FieldCase{"PixelsCutAtThreeTimes", [](ResizeFields& f) { TypeWidth(f, "4000"); }, "3000", "2250", "300",
                  "300"},
        FieldCase{"FortyDigitsCutAtThreeTimes",
                  [](ResizeFields& f) { TypeWidth(f, "1234567890123456789012345678901234567890"); }, "3000", "2250",
                  "300", "300"},
        FieldCase{"PixelsGiveTheirPerCent", [](ResizeFields& f) { TypeWidth(f, "333"); }, "333", "249", "33", "33"},
        FieldCase{"HeightDrivesTheWidth",
                  [](ResizeFields& f) {
                      f.height = "300";
                      HeightTyped(f, kSw, kSh);
                  },
                  "400", "300", "40", "40"},
        FieldCase{"NotDigitsGoBackToTheSource", [](ResizeFields& f) { TypeWidth(f, "12a"); }, "1000", "750", "100",
                  "100"},
        FieldCase{"AnEmptyFieldWaitsForTyping", [](ResizeFields& f) { TypeWidth(f, ""); }, "", "750", "100", "100"},
        FieldCase{"WithoutTheRatioTheHeightStays",
                  [](ResizeFields& f) {
                      // Cleared before typing, so only the width and its per cent follow the 50 %
                      // and the height keeps the source's 750.
                      f.keepRatio = false;
                      TypeWidthPercent(f, "50");
                  },
                  "500", "750", "50", "100"},
        FieldCase{"TheBarMovesTheFields", [](ResizeFields& f) { WidthBarMoved(f, 250, kSw, kSh); }, "250", "187",
                  "25", "25"},
        FieldCase{"DesktopSizeDropsTheRatio",
                  [](ResizeFields& f) {
                      // The flag is set before the click handler runs; the desktop's 16:9 size is
                      // taken as it is, and the ratio box ends unchecked.
                      f.desktopSize = true;
                      DesktopSizeClicked(f, 1920, 1080, kSw, kSh);
                      EXPECT_FALSE(f.keepRatio);
                  },
                  "1920", "1080", "192", "144"}),
    test::CaseName());

// The width cut is three times the source but at most 32768; the height has its own cut, 15001 for
// a 9000 source. At 300 % of 20000 x 9000 the width stops at 32768, a ratio of 1.6384 kept as
// 1.638, and 9000 x 1.638 gives the 14742 height.
TEST(ResizeFieldsLimits, ThreeTimesNeverPassesTheLargestPicture) {
    EXPECT_EQ(MaxWidth(1000), 3000);
    EXPECT_EQ(MaxWidth(20000), 32768);
    EXPECT_EQ(MaxHeight(9000), 15001);
    ResizeFields f = OpenedFields(20000, 9000);
    f.widthPercent = "300";
    WidthPercentTyped(f, 20000, 9000);
    EXPECT_EQ(f.width, "32768");
    EXPECT_EQ(f.height, "14742");
}

struct OkCase {
    const char* name;
    const char* width;
    const char* height;
    // A refused size leaves both optionals unset, which value_or turns into 0 here.
    int appliedWidth;  // 0: refused
    int appliedHeight;
};

class Ok : public testing::TestWithParam<OkCase> {};

TEST_P(Ok, AppliesOrRefusesTheSize) {
    const OkCase& c = GetParam();
    ResizeFields f = OpenedFields(kSw, kSh);
    f.width = c.width;
    f.height = c.height;
    const ChosenSize size = SizeToApply(f, kSw, kSh);
    EXPECT_EQ(size.width.value_or(0), c.appliedWidth);
    EXPECT_EQ(size.height.value_or(0), c.appliedHeight);
    // A refusal text must be present exactly when no size is applied, and is printed when the
    // check fails.
    EXPECT_EQ(size.refusal.empty(), c.appliedWidth != 0) << size.refusal;
}

// Non-digit width falls back to the whole 1000 x 750 source, ignoring the typed height; a width of
// 1, an empty one, a forty-digit one and 40000, beyond the 32768 cut, are all refused.
INSTANTIATE_TEST_SUITE_P(Table, Ok,
                         testing::Values(OkCase{"Typed", "500", "375", 500, 375},
                                         OkCase{"NotDigitsTakeTheSourceSize", "abc", "375", 1000, 750},
                                         OkCase{"BelowTwo", "1", "375", 0, 0},
                                         OkCase{"Empty", "", "375", 0, 0},
                                         OkCase{"FortyDigits", "1234567890123456789012345678901234567890", "375",
                                                0, 0},
                                         OkCase{"BeyondTheLargestPicture", "40000", "375", 0, 0}),
                         test::CaseName());

}  // namespace
}  // namespace mq
