#include "imaging/ops/tile_team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <sched.h>

#include "imaging/ops/allowed_cores.h"

namespace mq {
namespace {

// Each round must call every tile exactly once and be over when run
// returns: the next round's counts start from what this one left. The
// threads are more than the cores may be, so some wake late.
TEST(TileTeam, EveryRoundCallsEachTileOnceBeforeReturning) {
    TileTeam team(TileTeam::Helpers{12});
    ASSERT_EQ(team.helpers(), 12u);
    for (std::size_t count : {0u, 1u, 3u, 64u, 1000u}) {
        std::vector<std::atomic<int>> calls(count);
        for (int round = 1; round <= 200; ++round) {
            auto work = [&](std::size_t i) { calls[i].fetch_add(1, std::memory_order_relaxed); };
            team.run(count, work);
            for (std::size_t i = 0; i < count; ++i)
                ASSERT_EQ(calls[i].load(), round) << "tile " << i << " of " << count;
        }
    }
}

TEST(TileTeam, SharesTheTilesBetweenItsThreads) {
    TileTeam team(TileTeam::Helpers{3});
    std::atomic<int> running{0}, most{0};
    // A tile waits (ten seconds at most) until another thread has joined in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto work = [&](std::size_t) {
        const int now = running.fetch_add(1) + 1;
        for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        while (most.load() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        running.fetch_sub(1);
    };
    team.run(team.helpers() + 1, work);
    EXPECT_GE(most.load(), 2);
}

struct HelpersCase {
    std::size_t pixels;
    unsigned cores;
    std::size_t helpers;
};

class TileHelpersTest : public testing::TestWithParam<HelpersCase> {};

TEST_P(TileHelpersTest, JoinOnTheOtherAllowedCoresForLargeOperations) {
    const HelpersCase& c = GetParam();
    EXPECT_EQ(TileHelpersFor(c.pixels, c.cores), c.helpers);
}

INSTANTIATE_TEST_SUITE_P(Cases, TileHelpersTest,
                         testing::Values(HelpersCase{12'000'000, 8, 7},  // every other core
                                         HelpersCase{12'000'000, 4, 3},  // held to four cores
                                         HelpersCase{12'000'000, 1, 0},  // held to one core
                                         HelpersCase{12'000'000, 0, 0},
                                         HelpersCase{1'100'000, 8, 2},  // half a megapixel each
                                         HelpersCase{40'000, 8, 0}));

TEST(TileTeam, SmallOperationsStayOnTheCallingThread) {
    TileTeam team(200 * 200);
    EXPECT_EQ(team.helpers(), 0u);
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    auto work = [&](std::size_t) { elsewhere |= std::this_thread::get_id() != caller; };
    team.run(50, work);
    EXPECT_FALSE(elsewhere);
}

// A thread held to one core (as under taskset) gets no helpers, however
// idle the machine: they would only take turns with it on that core.
TEST(TileTeam, NoHelpersForAThreadHeldToOneCore) {
    std::size_t helpers = 99, others = 99;
    unsigned allowed = 0;
    std::thread held([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        ASSERT_EQ(sched_getaffinity(0, sizeof one, &one), 0);
        int first = 0;
        while (!CPU_ISSET(first, &one)) ++first;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        allowed = AllowedCores();
        others = OtherAllowedCores();
        helpers = TileTeam(12'000'000).helpers();
    });
    held.join();
    EXPECT_EQ(allowed, 1u);
    EXPECT_EQ(others, 0u);
    EXPECT_EQ(helpers, 0u);
}

}  // namespace
}  // namespace mq
