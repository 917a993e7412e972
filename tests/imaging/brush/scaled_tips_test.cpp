// The scaled tips kept for a size: each pick gives the tile the generator
// names scaled as loading and scaling it anew gives it, with the same draws,
// and the working tip ends holding the last tile picked.
#include <gtest/gtest.h>

#include "brush_fixtures.h"
#include "imaging/brush/scaled_tips.h"
#include "imaging/ops/crop_resample.h"
#include "support/case_name.h"

namespace mq {
namespace {

struct TipsCase {
    const char* name;
    bool custom, pencil;
};

class ScaledTipsTest : public testing::TestWithParam<TipsCase> {};

TEST_P(ScaledTipsTest, ScaleEachPickAsLoadingItAnew) {
    const TipsCase c = GetParam();
    const Bitmap custom = test::Landscape(90, 70);
    const Bitmap& sheet = resources::FindPicture("brush.tips");
    const Bitmap& pencil = resources::FindPicture("pencil.tip");
    Bitmap working, expectedWorking;
    BrushTipPictures brushes{sheet, c.custom ? &custom : nullptr, working};
    ScaledTips tips(c.pencil ? nullptr : &brushes, c.pencil ? &pencil : nullptr);
    RandomGenerator random(5), same(5);
    if (!c.pencil) LoadSheetTip(sheet, 0, expectedWorking);
    EXPECT_EQ(tips.firstTile(), c.pencil ? pencil : expectedWorking);
    for (const int side : {40, 36, 32}) {
        if (side != 40) tips.sizeChanged();
        for (int pick = 0; pick < 60; ++pick) {
            Bitmap tip(side, side), expected(side, side);
            tips.scaleNext(random, tip);
            if (c.pencil) {
                ResampleBilinear(pencil, expected);
            } else {
                if (c.custom)
                    expectedWorking = custom;
                else
                    LoadSheetTip(sheet, same.next(38), expectedWorking);
                SmoothResize(expectedWorking, expected);
            }
            ASSERT_EQ(tip, expected) << side << " pick " << pick;
            ASSERT_EQ(random.seed(), same.seed());
        }
    }
    tips.leaveWorkingTip();
    if (!c.pencil) {
        EXPECT_EQ(working, expectedWorking);
    }
}

INSTANTIATE_TEST_SUITE_P(Tiles, ScaledTipsTest,
                         testing::Values(TipsCase{"sheet", false, false}, TipsCase{"custom_brush", true, false},
                                         TipsCase{"pencil", false, true}),
                         test::CaseName{});

}  // namespace
}  // namespace mq
