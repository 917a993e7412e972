// A resource picture not in memory yet is fetched on a worker while the
// calling thread lets the host's events in; one in memory, or any in the
// preview, is handed out at once on the calling thread. The drivers fetch
// their pictures that way.
#include "imaging/resources/fetching.h"

#include <atomic>
#include <chrono>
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

// A stopped watercolour run whose paper picture comes once the events have
// been let in `letInsFirst` times; its count of let-ins.
int StoppedWatercolourLetIns(int letInsFirst) {
    CountingHost host;
    host.isBusy = true;
    host.stop = true;
    const RunResources resources{[&](std::string_view name) -> const Bitmap& {
                                     if (name == "paper.watercolour") host.awaitLetIns(letInsFirst);
                                     return resources::FindPicture(name);
                                 },
                                 [](std::string_view name) -> const BrushBitmap& { return resources::FindBrush(name); },
                                 nullptr};
    RandomGenerator random(11);
    EngineCaches caches;
    test::RecordingView view;
    RunEnvironment env{{host, random, caches}, view};
    const Bitmap source = test::PatternPicture(40, 30);
    Bitmap result = source;
    runs::EffectRowOf(4).draw({source, runs::DefaultParameters(4), {}, MeanColour{}, false, resources}, result, env);
    return host.letIns;
}

// A stopped watercolour ends before it prints its paper, whose table is made
// beside it: the run lets the events in until the table is there.
TEST(Watercolour, AStoppedRunLetsTheEventsInWhileItsPaperIsMade) {
    const int ownLetIns = StoppedWatercolourLetIns(0);
    EXPECT_GT(StoppedWatercolourLetIns(ownLetIns + 1), ownLetIns);
}

}  // namespace
}  // namespace mq
