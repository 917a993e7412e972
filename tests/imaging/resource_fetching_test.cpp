// A resource picture not in memory yet is fetched on a worker while the
// calling thread lets the host's events in; one in memory, or any in the
// preview, is handed out at once on the calling thread. The drivers fetch
// their pictures that way, and a stop raised while a picture is made ends
// the run without waiting for it.
#include "imaging/resources/fetching.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/effect_run.h"
#include "imaging/resources/catalogue.h"
#include "imaging/runs/effect_catalogue.h"
#include "imaging/runs/effect_table.h"
#include "imaging/work_aside.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/recording_host.h"
#include "support/run_fixture.h"

namespace mq {
namespace {

// Counts its let-ins where a fetch on a worker may read them.
class CountingHost : public test::RecordingHost {
public:
    std::atomic<int> letIns{0};
    void letEventsIn() override { ++letIns; }

    // Returns once the calling thread has let the events in `count` times,
    // or after two seconds.
    void awaitLetIns(int count) const {
        for (int ms = 0; letIns < count && ms < 2000; ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

TEST(FetchLettingEventsIn, LetsTheEventsInUntilAFetchThatIsDueEnds) {
    CountingHost host;
    std::thread::id fetchedOn;
    const int fetched = resources::FetchLettingEventsIn(host, true, [&] {
        host.awaitLetIns(3);
        fetchedOn = std::this_thread::get_id();
        return 7;
    });
    EXPECT_EQ(fetched, 7);
    EXPECT_GE(host.letIns, 3);
    EXPECT_NE(fetchedOn, std::this_thread::get_id());
}

struct AtOnceCase {
    const char* name;
    bool due, preview;
};

class FetchAtOnce : public testing::TestWithParam<AtOnceCase> {};

TEST_P(FetchAtOnce, OnTheCallingThreadWithoutLettingTheEventsIn) {
    CountingHost host;
    host.preview = GetParam().preview;
    std::thread::id fetchedOn;
    resources::FetchLettingEventsIn(host, GetParam().due, [&] {
        fetchedOn = std::this_thread::get_id();
        return 0;
    });
    EXPECT_EQ(fetchedOn, std::this_thread::get_id());
    EXPECT_EQ(host.letIns, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FetchAtOnce,
                         testing::Values(AtOnceCase{"InMemory", false, false}, AtOnceCase{"InThePreview", true, true}),
                         test::CaseName{});

TEST(FetchLettingEventsIn, WhatAFetchOnAWorkerThrowsReachesTheCaller) {
    CountingHost host;
    EXPECT_THROW(resources::FetchLettingEventsIn(host, true, []() -> int { throw std::runtime_error("unmade"); }),
                 std::runtime_error);
}

TEST(ResourceCatalogue, APictureFoundIsAtHandAndHandedOutAtOnce) {
    const Bitmap& hatching = resources::FindPicture("pen.hatching");
    EXPECT_TRUE(resources::IsAtHand("pen.hatching"));
    CountingHost host;
    const RunResources catalogue = RunResources::Catalogue();
    EXPECT_EQ(&catalogue.pictureFor("pen.hatching", host), &hatching);
    EXPECT_EQ(&catalogue.brushFor("brush.3d", host), &resources::FindBrush("brush.3d"));
    EXPECT_EQ(host.letIns, 0);
    EXPECT_THROW(resources::IsAtHand("no.such.picture"), std::out_of_range);
}

// The catalogue's pictures, each said not to be in memory, noting the
// threads that fetched them.
struct UnheldResources {
    std::mutex mutex;
    std::set<std::string> fetchedOnTheCaller, fetchedBeside;
    std::thread::id caller = std::this_thread::get_id();

    void note(std::string_view name) {
        const std::lock_guard lock(mutex);
        (std::this_thread::get_id() == caller ? fetchedOnTheCaller : fetchedBeside).insert(std::string(name));
    }
    RunResources resources() {
        return {[this](std::string_view name) -> const Bitmap& {
                    note(name);
                    return resources::FindPicture(name);
                },
                [this](std::string_view name) -> const BrushBitmap& {
                    note(name);
                    return resources::FindBrush(name);
                },
                [](std::string_view) { return false; }};
    }
};

TEST(RunResources, APictureNotInMemoryIsFetchedBesideTheCallingThread) {
    UnheldResources unheld;
    const RunResources resources = unheld.resources();
    CountingHost host;
    EXPECT_EQ(&resources.pictureFor("pen.hatching", host), &resources::FindPicture("pen.hatching"));
    EXPECT_EQ(&resources.brushFor("brush.3d", host), &resources::FindBrush("brush.3d"));
    EXPECT_EQ(unheld.fetchedBeside, (std::set<std::string>{"pen.hatching", "brush.3d"}));
    EXPECT_TRUE(unheld.fetchedOnTheCaller.empty());
}

TEST(RunResources, WithoutWordOfWhatIsInMemoryEveryPictureIsAtHand) {
    UnheldResources unheld;
    RunResources resources = unheld.resources();
    resources.atHand = nullptr;
    CountingHost host;
    resources.pictureFor("pen.hatching", host);
    EXPECT_EQ(unheld.fetchedOnTheCaller, (std::set<std::string>{"pen.hatching"}));
}

struct DriverCase {
    const char* name;
    int effect;
    std::set<std::string> pictures;
};

class DriverFetches : public testing::TestWithParam<DriverCase> {};

// The pictures that take long to read or make come from the worker.
TEST_P(DriverFetches, ThePicturesOfARunBesideTheCallingThread) {
    UnheldResources unheld;
    test::RunFixture run;
    run.resources = unheld.resources();
    const Bitmap source = test::PatternPicture(40, 30);
    Bitmap result = source;
    runs::EffectRowOf(GetParam().effect).draw(run.inputs(source, runs::DefaultParameters(GetParam().effect)), result,
                                               run.env);
    for (const std::string& name : GetParam().pictures) {
        EXPECT_TRUE(unheld.fetchedBeside.count(name)) << name;
        EXPECT_FALSE(unheld.fetchedOnTheCaller.count(name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, DriverFetches,
    testing::Values(DriverCase{"PencilSketch", 0, {"pencil.grain"}}, DriverCase{"Watercolour", 4, {"brush.tips"}},
                    DriverCase{"RegionWatercolour", 8, {"paper.watercolour"}},
                    DriverCase{"RegionImpasto", 9, {"paper.impasto"}}, DriverCase{"PencilStrokes", 16, {"pencil.tip"}},
                    DriverCase{"Vintage", 19, {"paper.aged"}}, DriverCase{"ColourBlobs", 27, {"paper.watercolour"}}),
    test::CaseName{});

// A picture whose making waits behind a gate the test opens, at most two
// seconds: a caller that waited for the making sees it made.
class Gate {
public:
    void pass() const { open_.wait_for(std::chrono::seconds(2)); }
    void open() { opened_.set_value(); }

private:
    std::promise<void> opened_;
    std::shared_future<void> open_ = opened_.get_future().share();
};

TEST(FetchLettingEventsIn, AStopEndsTheWaitAndLeavesTheFetchRunningUntilTheProgramQuits) {
    CountingHost host;
    host.stop = true;
    Gate gate;
    std::atomic<bool> made{false};
    bool madeWhenStopped = true;
    try {
        resources::FetchLettingEventsIn(host, true, [&] {
            gate.pass();
            made = true;
            return 1;
        });
        ADD_FAILURE() << "the fetch was waited for";
    } catch (const resources::FetchStopped&) {
        madeWhenStopped = made;
    }
    EXPECT_FALSE(madeWhenStopped);
    EXPECT_EQ(host.letIns, 1);
    gate.open();
    FinishLeftRunning();
    EXPECT_TRUE(made);
}

// The catalogue's pictures, each said not to be in memory, with the one
// named `held` made only once its gate opens.
struct GatedResources {
    explicit GatedResources(std::string name) : held(std::move(name)) {}

    std::string held;
    Gate gate;
    std::atomic<bool> heldMade{false};

    RunResources resources() {
        return {[this](std::string_view name) -> const Bitmap& {
                    if (name == held) gate.pass(), heldMade = true;
                    return resources::FindPicture(name);
                },
                [](std::string_view name) -> const BrushBitmap& { return resources::FindBrush(name); },
                [](std::string_view) { return false; }};
    }

    // Whether the held picture was made when the run ended; then the gate
    // opens, and the making left running must make it.
    bool madeBeforeTheEnd() {
        const bool made = heldMade;
        gate.open();
        FinishLeftRunning();
        EXPECT_TRUE(heldMade);
        return made;
    }
};

struct StoppedFetchCase {
    const char* name;
    int effect;
    std::string picture;
};

class StoppedFetch : public testing::TestWithParam<StoppedFetchCase> {};

// A run stopped while a picture it needs is made ends at once as a stopped
// run, with a whole picture of the source's size in the result pane, and
// the picture is made all the same.
TEST_P(StoppedFetch, EndsTheRunAsStoppedWithoutWaitingForThePicture) {
    GatedResources gated{GetParam().picture};
    test::RunFixture run;
    run.resources = gated.resources();
    run.host.stop = true;
    const Bitmap source = test::PatternPicture(40, 30);
    Bitmap result(17, 9);
    const int effect = GetParam().effect;
    const RunOutcome outcome = EndingAtAStoppedFetch(run.env, [&] {
        return runs::EffectRowOf(effect).draw(run.inputs(source, runs::DefaultParameters(effect)), result, run.env);
    });
    EXPECT_FALSE(gated.madeBeforeTheEnd());
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_TRUE(result.width() == 17 || result.width() == source.width()) << result.width();
    EXPECT_EQ(result.width() == 17 ? 9 : source.height(), result.height());
    ASSERT_FALSE(run.view.calls.empty());
    EXPECT_EQ(run.view.calls.back(), "show");
}

INSTANTIATE_TEST_SUITE_P(
    Effects, StoppedFetch,
    testing::Values(StoppedFetchCase{"PencilSketch", 0, "pencil.grain"}, StoppedFetchCase{"Watercolour", 4, "brush.tips"},
                    StoppedFetchCase{"RegionWatercolour", 8, "paper.watercolour"},
                    StoppedFetchCase{"PencilStrokes", 16, "pencil.tip"}, StoppedFetchCase{"Vintage", 19, "paper.aged"},
                    StoppedFetchCase{"ColourBlobs", 27, "paper.watercolour"}),
    test::CaseName{});

// A stopped watercolour painter ends before it prints its paper, whose
// table is worked out beside it: the run does not wait for the table.
TEST(Watercolour, AStoppedRunDoesNotWaitForItsPaper) {
    GatedResources gated{"paper.watercolour"};
    test::RunFixture run;
    run.resources = gated.resources();
    run.resources.atHand = nullptr;
    run.host.stop = true;
    const Bitmap source = test::PatternPicture(40, 30);
    Bitmap result = source;
    const RunOutcome outcome =
        runs::EffectRowOf(4).draw(run.inputs(source, runs::DefaultParameters(4)), result, run.env);
    EXPECT_FALSE(gated.madeBeforeTheEnd());
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
}

}  // namespace
}  // namespace mq
