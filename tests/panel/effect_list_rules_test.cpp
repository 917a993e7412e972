/*
 * Tests the rules that map keys and the pointer to rows of the effect list. In these cases rows 0,
 * 7, 10, 21, 30 and 34 are headers, row 1 is the first effect, row 35 is the last row, and row 33
 * is the merge row, which is skipped unless mergeUsable is true. ListStepOfKey turns a key into a
 * step, and RowAfterStep applies it from a row. HoveredRow and GuardMergeRow filter rows the
 * pointer or a choice lands on.
 */
#include "panel/effect_list_rules.h"

#include <gtest/gtest.h>

#include <string>

#include <Qt>

namespace mq {
namespace {

// Expected rows after one Up and one Down step from a starting row.
struct KeyCase {
    std::string name;
    int from;
    bool mergeUsable;
    int up, down;
};

class ArrowKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ArrowKeys, WalkTheListOverHeadersAndAroundAnUnusableMergeRow) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(RowAfterStep(ListStep::Up, c.from, c.mergeUsable), c.up);
    EXPECT_EQ(RowAfterStep(ListStep::Down, c.from, c.mergeUsable), c.down);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ArrowKeys,
    testing::Values(KeyCase{"first_effect", 1, true, 1, 2}, KeyCase{"row2", 2, true, 1, 3},
                    KeyCase{"below_a_header", 8, true, 6, 9}, KeyCase{"header", 7, true, 6, 8},
                    KeyCase{"painting_1_below_its_header", 11, true, 9, 12},
                    KeyCase{"pen_and_ink_2_above_a_header", 9, true, 8, 11},
                    KeyCase{"before_merge_usable", 32, true, 31, 33},
                    KeyCase{"before_merge_unusable", 32, false, 31, 35},
                    KeyCase{"after_merge_usable", 34, true, 33, 35},
                    KeyCase{"after_merge_unusable", 34, false, 32, 35},
                    KeyCase{"last_row_merge_usable", 35, true, 33, 35},
                    KeyCase{"last_row", 35, false, 32, 35}),
    [](const auto& info) { return info.param.name; });

TEST(ListKeys, HomeAndPageUpGoToTheFirstEffectEndAndPageDownToTheLastRow) {
    EXPECT_EQ(ListStepOfKey(Qt::Key_Up), ListStep::Up);
    EXPECT_EQ(ListStepOfKey(Qt::Key_Down), ListStep::Down);
    EXPECT_EQ(ListStepOfKey(Qt::Key_Home), ListStep::First);
    EXPECT_EQ(ListStepOfKey(Qt::Key_PageUp), ListStep::First);
    EXPECT_EQ(ListStepOfKey(Qt::Key_End), ListStep::Last);
    EXPECT_EQ(ListStepOfKey(Qt::Key_PageDown), ListStep::Last);
    EXPECT_EQ(ListStepOfKey(Qt::Key_Left), std::nullopt);
    EXPECT_EQ(ListStepOfKey(Qt::Key_Tab), std::nullopt);
    // Whatever the start and the merge row's state, First always gives row 1 and Last row 35.
    for (const bool mergeUsable : {false, true}) {
        for (const int from : {1, 11, 35}) {
            EXPECT_EQ(RowAfterStep(ListStep::First, from, mergeUsable), 1);
            EXPECT_EQ(RowAfterStep(ListStep::Last, from, mergeUsable), 35);
        }
    }
}

TEST(Hover, SkipsHeadersRowsBeyondTheListAndAnUnusableMergeRow) {
    // Headers, rows past 35 and negative rows give no hover; row 33 is hoverable only when the
    // merge is usable.
    for (int header : {0, 7, 10, 21, 30, 34}) EXPECT_EQ(HoveredRow(header, true), std::nullopt);
    EXPECT_EQ(HoveredRow(36, true), std::nullopt);
    EXPECT_EQ(HoveredRow(-1, true), std::nullopt);
    EXPECT_EQ(HoveredRow(33, false), std::nullopt);
    EXPECT_EQ(HoveredRow(33, true), 33);
    EXPECT_EQ(HoveredRow(35, false), 35);
    EXPECT_EQ(HoveredRow(1, false), 1);
}

TEST(MergeGuard, SendsTheUnusableMergeRowToFrameOnly) {
    // An unusable merge row is replaced by the frame-only row 35, while a usable one and any other
    // row pass through unchanged.
    EXPECT_EQ(GuardMergeRow(33, false), 35);
    EXPECT_EQ(GuardMergeRow(33, true), 33);
    EXPECT_EQ(GuardMergeRow(32, false), 32);
}

}  // namespace
}  // namespace mq
