// The most memory the test process has held so far, for tests that bound
// what one call may add to it.
#pragma once

#include <sys/resource.h>

namespace mq::test {

inline long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace mq::test
