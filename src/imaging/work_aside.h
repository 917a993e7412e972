// Work on a worker that a stopped run stops waiting for: a resource picture
// being read or made when the user stops the run. The work goes on by
// itself and keeps what it makes for the next run; the program waits for
// what is still running only as it quits.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <utility>

namespace mq {

// Keeps work that nobody waits for any more until it ends. `running` tells
// whether it still runs; `finish` waits for its end.
void LeaveRunning(std::function<bool()> running, std::function<void()> finish);

// Waits for every work left running, so that no work outlives what it
// reads.
void FinishLeftRunning();

// Held by a program's main: calls FinishLeftRunning as the program quits,
// however its main returns.
struct LeftRunningFinishedAtQuit {
    LeftRunningFinishedAtQuit() = default;
    LeftRunningFinishedAtQuit(const LeftRunningFinishedAtQuit&) = delete;
    LeftRunningFinishedAtQuit& operator=(const LeftRunningFinishedAtQuit&) = delete;
    ~LeftRunningFinishedAtQuit() { FinishLeftRunning(); }
};

// A result coming from a worker (OnWorker). Left unfinished, the work is
// left running instead of being waited for here.
template <typename T>
class WorkAside {
public:
    explicit WorkAside(std::future<T> work) : work_(work.share()) {}
    WorkAside(const WorkAside&) = delete;
    WorkAside& operator=(const WorkAside&) = delete;
    ~WorkAside() {
        if (!Running(work_)) return;
        try {
            LeaveRunning([work = work_] { return Running(work); }, [work = work_] { work.wait(); });
        } catch (...) {
            work_.wait();  // no room to keep it: waited for here after all
        }
    }

    const std::shared_future<T>& future() const { return work_; }

private:
    // Work put off for the asker (no thread could be started) never runs
    // unless asked for, so it does not count as running.
    static bool Running(const std::shared_future<T>& work) {
        return work.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
    }

    std::shared_future<T> work_;
};

}  // namespace mq
