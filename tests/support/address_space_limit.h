// A lowered address-space limit for tests of running out of memory: while it
// holds, an allocation beyond what the process uses now plus `headroom` bytes
// fails.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace mq::test {

// The address sanitizer ends the process when an allocation fails instead of
// throwing std::bad_alloc, so tests of running out of memory skip under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFailedAllocationsThrow = false;
#else
inline constexpr bool kFailedAllocationsThrow = true;
#endif

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(long long headroom) {
        getrlimit(RLIMIT_AS, &saved_);
        long long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + headroom);
        setrlimit(RLIMIT_AS, &lowered);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit saved_{};
};

}  // namespace mq::test
