/*
 * Counts the cores left idle for extra worker threads from the kernel's count of runnable threads,
 * capped by the cores this process's affinity allows.
 */
#include "imaging/ops/idle_cores.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace mq {

// From the load line "0.52 0.58 0.59 3/412 12345".
unsigned RunnableThreads() {
    unsigned runnable = 1;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        // Skips the three load averages and reads the count before the slash.
        if (std::fscanf(f, "%*f %*f %*f %u", &runnable) != 1) runnable = 1;
        std::fclose(f);
    }
    return runnable;
}

unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

std::size_t IdleCoreHelpers() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency()), runnable = RunnableThreads();
    const std::size_t idle = cores > runnable ? cores - runnable : 0;
    // UsableCores is at least 1, so the subtraction cannot wrap.
    return std::min<std::size_t>(idle, UsableCores() - 1);
}

}  // namespace mq
