/*
 * Counts the cores the calling thread's affinity allows, or the hardware threads when that can't
 * be read, never below one.
 */
#include "imaging/ops/allowed_cores.h"

#include <algorithm>
#include <thread>

#include <sched.h>

namespace mq {

unsigned AllowedCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
}

std::size_t OtherAllowedCores() { return AllowedCores() - 1; }

}  // namespace mq
