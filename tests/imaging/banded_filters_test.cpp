// The 3 x 3 and 9 x 9 filters with their rows in bands over a team: the
// pixels of the straightforward filters for every team, on pictures high
// enough for many bands and low or narrow enough for none, and the events of
// the local contrast as many and in the same order as one row after another;
// the events the calling thread lets in as it filters its bands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "filter_fixtures.h"
#include "imaging/ops/engine_progress.h"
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

// A host that notes the threads the events are let in on.
class ThreadNotingHost : public test::RecordingHost {
public:
    std::vector<std::thread::id> letInOn;
    void letEventsIn() override {
        RecordingHost::letEventsIn();
        letInOn.push_back(std::this_thread::get_id());
    }
};

// Alone the calling thread lets the events in at rows 0, 16, ..., 112 of
// the one band; with helpers only on the bands it takes itself, and never in
// the preview. The pumps stay as they were.
TEST(BandedLocalContrast, CallingThreadAloneLetsTheEventsInEvery16Rows) {
    for (const std::size_t helpers : {0u, 3u}) {
        for (const bool preview : {false, true}) {
            ThreadNotingHost host;
            host.isBusy = true;
            host.preview = preview;
            TileTeam team(TileTeam::Helpers{helpers});
            Bitmap bmp = test::RandomPicture(20, 121, 4);
            EnhanceLocalContrastInBands(bmp, 50, kMean, host, team);
            EXPECT_EQ(host.pumps, 5);
            if (preview) {
                EXPECT_EQ(host.eventsLetIn, 0);
            } else if (helpers == 0) {
                EXPECT_EQ(host.eventsLetIn, 8);
            } else {
                EXPECT_LE(host.eventsLetIn, 14);  // seven bands of 17 or 18 rows, at most two each
            }
            for (const std::thread::id id : host.letInOn) EXPECT_EQ(id, std::this_thread::get_id());
        }
    }
}

TEST(LoopEvents, LetsTheEventsInEveryPeriodOutsideThePreviewAndNoneWithoutAHost) {
    test::RecordingHost host;
    LoopEvents events(&host, 3);
    for (int row = 0; row <= 7; ++row) events.at(row);
    EXPECT_EQ(host.eventsLetIn, 3);  // rows 0, 3 and 6
    host.preview = true;
    events.at(9);
    EXPECT_EQ(host.eventsLetIn, 3);
    EXPECT_EQ(host.pumps, 0) << "events let in are no pumps";
    LoopEvents none(nullptr, 1);
    EXPECT_TRUE(none.at(0)) << "without a host a loop goes on";
}

}  // namespace
}  // namespace mq
