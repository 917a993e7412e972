// The cores a thread may run on follow its affinity mask, not the machine's
// count: a process given one core counts one.
#include "imaging/ops/allowed_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace mq {
namespace {

TEST(AllowedCores, FollowTheThreadsAffinity) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(AllowedCores(), static_cast<unsigned>(CPU_COUNT(&all)));
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    // On a thread of its own, so that the test's own affinity stays.
    unsigned onOne = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0) onOne = AllowedCores();
    }).join();
    EXPECT_EQ(onOne, 1u);
}

}  // namespace
}  // namespace mq
