// Work done beside the calling thread, for what no one needs to wait for at
// once: a batch's reading of the next file and writing of the last result,
// the undo history's snapshot of the latest step.
#pragma once

#include <future>
#include <memory>
#include <system_error>

namespace mq {

// Runs `work` on a thread of its own, or later on the thread that asks for
// its result when no thread can be started.
template <typename Work>
auto OnWorker(Work work) {
    // Shared, so the work is still here when starting the thread fails.
    const auto shared = std::make_shared<Work>(std::move(work));
    const auto run = [shared] { return (*shared)(); };
    try {
        return std::async(std::launch::async, run);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, run);
    }
}

}  // namespace mq
