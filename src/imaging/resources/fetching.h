// How a run waits for a resource picture that is not in memory yet: reading
// it from the cache folder or making it takes up to half a second, which the
// program spends handling its events rather than frozen.
#pragma once

#include <chrono>
#include <future>
#include <stdexcept>

#include "imaging/host.h"
#include "imaging/on_worker.h"
#include "imaging/ops/engine_progress.h"
#include "imaging/work_aside.h"

namespace mq::resources {

// How often the events are let in while a picture is fetched.
inline constexpr std::chrono::milliseconds kFetchEventsEvery{10};

// The stop flag went up while a run waited for a picture. The run ends
// where it stands, its result the whole picture it held when the fetch began;
// the fetch goes on beside the program and keeps its picture for the next
// run. The runs' callers end such a run as a stopped one
// (EndingAtAStoppedFetch in effect_run.h).
class FetchStopped : public std::runtime_error {
public:
    FetchStopped() : std::runtime_error("the run was stopped while a resource picture was being made") {}
};

// What `fetch()` gives. When it is `due` (the picture must still be read or
// made) and the settings panel is hidden, `fetch` runs on a worker while the
// calling thread lets the host's events in until it ends, or throws
// FetchStopped as soon as it finds the stop flag up; otherwise it runs at
// once on the calling thread. What `fetch` throws reaches the caller.
template <typename Fetch>
auto FetchLettingEventsIn(RenderHost& host, bool due, Fetch fetch) {
    if (!due || host.previewMode()) return fetch();
    const WorkAside fetched(OnWorker(std::move(fetch)));
    EngineProgress events(host);
    while (fetched.future().wait_for(kFetchEventsEvery) == std::future_status::timeout)
        if (!events.admitEvents()) throw FetchStopped();
    return fetched.future().get();
}

}  // namespace mq::resources
