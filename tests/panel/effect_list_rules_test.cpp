#include "panel/effect_list_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace mq {
namespace {

struct KeyCase {
    std::string name;
    int from;
    bool mergeUsable;
    int up, down;
};

class ArrowKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ArrowKeys, WalkTheListAroundAnUnusableMergeRow) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(RowAfterUp(c.from, c.mergeUsable), c.up);
    EXPECT_EQ(RowAfterDown(c.from, c.mergeUsable), c.down);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ArrowKeys,
    testing::Values(KeyCase{"first_effect", 1, true, 1, 2}, KeyCase{"row2", 2, true, 1, 3},
                    KeyCase{"onto_header", 8, true, 7, 9}, KeyCase{"header", 7, true, 6, 8},
                    KeyCase{"before_merge_usable", 32, true, 31, 33},
                    KeyCase{"before_merge_unusable", 32, false, 31, 35},
                    KeyCase{"after_merge_usable", 34, true, 33, 35},
                    KeyCase{"after_merge_unusable", 34, false, 32, 35},
                    KeyCase{"last_row", 35, false, 34, 35}),
    [](const auto& info) { return info.param.name; });

TEST(Hover, SkipsHeadersRowsBeyondTheListAndAnUnusableMergeRow) {
    for (int header : {0, 7, 10, 21, 30, 34}) EXPECT_EQ(HoveredRow(header, true), std::nullopt);
    EXPECT_EQ(HoveredRow(36, true), std::nullopt);
    EXPECT_EQ(HoveredRow(-1, true), std::nullopt);
    EXPECT_EQ(HoveredRow(33, false), std::nullopt);
    EXPECT_EQ(HoveredRow(33, true), 33);
    EXPECT_EQ(HoveredRow(35, false), 35);
    EXPECT_EQ(HoveredRow(1, false), 1);
}

TEST(MergeGuard, SendsTheUnusableMergeRowToFrameOnly) {
    EXPECT_EQ(GuardMergeRow(33, false), 35);
    EXPECT_EQ(GuardMergeRow(33, true), 33);
    EXPECT_EQ(GuardMergeRow(32, false), 32);
}

}  // namespace
}  // namespace mq
