/*
 * Checks that BusyGuard holds RunState::Busy true while it lives and restores what it found, even
 * through nesting or an exception, unless release() cleared it first.
 */
#include "runtime/run_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace mq {
namespace {

TEST(BusyGuardTest, SetsBusyForItsLifetimeAndRestoresTheEarlierValue) {
    RunState state;
    {
        BusyGuard run(state);
        EXPECT_TRUE(state.Busy);
        {
            BusyGuard inner(state);
            EXPECT_TRUE(state.Busy);
        }
        EXPECT_TRUE(state.Busy);  // the outer run still owns the pictures
    }
    EXPECT_FALSE(state.Busy);
}

TEST(BusyGuardTest, ARunEndingByAnExceptionLeavesThePicturesFree) {
    RunState state;
    try {
        BusyGuard run(state);
        throw std::runtime_error("out of memory");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(state.Busy);
}

TEST(BusyGuardTest, ReleaseClearsBusyAndTheEndKeepsItClear) {
    RunState state;
    BusyGuard earlier(state);  // a command before the run raised it
    {
        BusyGuard run(state);
        // Release clears Busy despite the outer guard, and this guard's end does not put true
        // back.
        run.release();
        EXPECT_FALSE(state.Busy);
    }
    EXPECT_FALSE(state.Busy);
}

}  // namespace
}  // namespace mq
