// The 3 x 3 and 9 x 9 filters with their rows in bands over a team: the
// pixels of the straightforward filters for every team, on pictures high
// enough for many bands and low or narrow enough for none, and the events of
// the local contrast as many and in the same order as one row after another.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "filter_fixtures.h"
#include "imaging/ops/neighbourhood.h"
#include "neighbourhood_reference.h"
#include "support/recording_host.h"

namespace mq {
namespace {

struct BandedCase {
    const char* name;
    std::function<void(Bitmap&, TileTeam&)> filter;
    std::function<Bitmap(const Bitmap&)> reference;
};

const MeanColour kMean{128, 60, 200};

const BandedCase kCases[] = {
    {"Soften", [](Bitmap& b, TileTeam& t) { SoftenImageInBands(b, t); }, test::ReferenceSoften},
    {"Sharpen", [](Bitmap& b, TileTeam& t) { Sharpen3x3InBands(b, t); }, test::ReferenceSharpen},
    {"LocalContrast",
     [](Bitmap& b, TileTeam& t) {
         test::RecordingHost host;
         EnhanceLocalContrastInBands(b, 70, kMean, host, t);
     },
     [](const Bitmap& b) { return test::ReferenceLocalContrast(b, 70, kMean); }},
};

class BandedFilters : public testing::TestWithParam<BandedCase> {};

TEST_P(BandedFilters, GiveTheStraightforwardPixelsForEveryTeam) {
    const BandedCase& c = GetParam();
    struct Size {
        int w, h;
    };
    // 1 x N and N x 1, bands of the fewest rows, and pictures of hundreds of rows.
    for (const Size size : {Size{1, 1}, Size{1, 90}, Size{90, 1}, Size{5, 17}, Size{3, 33}, Size{31, 160},
                            Size{67, 401}}) {
        const Bitmap original = test::RandomPicture(size.w, size.h, static_cast<unsigned>(size.w * 7 + size.h));
        const Bitmap expected = c.reference(original);
        for (const std::size_t helpers : {0u, 1u, 3u, 7u}) {
            TileTeam team(TileTeam::Helpers{helpers});
            Bitmap bmp = original;
            c.filter(bmp, team);
            ASSERT_EQ(bmp, expected) << size.w << " x " << size.h << ", " << helpers << " helpers";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, BandedFilters, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BandedCase>& info) { return std::string(info.param.name); });

// A busy run pumps at the rows 20, 45, 70, ..., between the busy cursor's
// two changes; outside a busy run it never pumps.
TEST(BandedLocalContrast, PumpsEvery25RowsWhileBusyAndShowsTheBusyCursor) {
    for (const bool busy : {true, false}) {
        test::RecordingHost host;
        host.isBusy = busy;
        TileTeam team(TileTeam::Helpers{3});
        Bitmap bmp = test::RandomPicture(20, 121, 4);
        EnhanceLocalContrastInBands(bmp, 50, kMean, host, team);
        EXPECT_EQ(host.pumps, busy ? 5 : 0);
        EXPECT_EQ(host.busyCursorChanges, 2);
        EXPECT_FALSE(host.busyCursor);
    }
}

}  // namespace
}  // namespace mq
