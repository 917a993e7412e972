/*
 * Keeps one process-wide list of works that nobody waits for. Each new entry first drops the works
 * that have ended. Quitting takes the whole list and waits for each work in turn.
 */
#include "imaging/work_aside.h"

#include <mutex>
#include <vector>

namespace mq {

namespace {

struct LeftWork {
    std::function<bool()> running;
    std::function<void()> finish;
};

// The works left running, under a lock of their own.
struct LeftWorks {
    std::mutex mutex;
    std::vector<LeftWork> works;
};

LeftWorks& Left() {
    static LeftWorks left;
    return left;
}

}  // namespace

void LeaveRunning(std::function<bool()> running, std::function<void()> finish) {
    LeftWorks& left = Left();
    const std::lock_guard lock(left.mutex);
    // Pruning here keeps the list from filling up with works that have already ended.
    std::erase_if(left.works, [](const LeftWork& work) { return !work.running(); });
    left.works.push_back({std::move(running), std::move(finish)});
}

void FinishLeftRunning() {
    LeftWorks& left = Left();
    std::vector<LeftWork> works;
    {
        const std::lock_guard lock(left.mutex);
        works.swap(left.works);
    }
    // Waiting happens after the lock is released, so a slow finish does not block LeaveRunning.
    for (const LeftWork& work : works) work.finish();
}

}  // namespace mq
