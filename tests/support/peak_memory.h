// The most memory the test process has held so far, for tests that bound
// what one call may add to it.
#pragma once

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace mq::test {

inline long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The most memory the process held since this was made, beyond what it held
// then: the kernel's high-water mark is first lowered to the memory held now,
// so that what earlier tests held does not hide what the call under test adds.
class PeakGrowth {
public:
    PeakGrowth() {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = HighWaterKilobytes();
    }
    long megabytes() const { return (HighWaterKilobytes() - start_) / 1024; }

private:
    static long HighWaterKilobytes() {
        std::ifstream status("/proc/self/status");
        for (std::string key; status >> key;) {
            if (key == "VmHWM:") {
                long kilobytes = 0;
                status >> kilobytes;
                return kilobytes;
            }
        }
        return 0;
    }
    long start_ = 0;
};

}  // namespace mq::test
