// How a run waits for a resource picture that is not in memory yet: reading
// it from the cache folder or making it takes up to half a second, which the
// program spends handling its events rather than frozen.
#pragma once

#include <chrono>
#include <future>

#include "imaging/host.h"
#include "imaging/on_worker.h"
#include "imaging/ops/engine_progress.h"

namespace mq::resources {

// How often the events are let in while a picture is fetched.
inline constexpr std::chrono::milliseconds kFetchEventsEvery{10};

// Waits for `future` (made on another thread), letting the host's events in
// every kFetchEventsEvery meanwhile outside the preview; work deferred to
// the asker is not run here.
template <typename Future>
void AwaitLettingEventsIn(RenderHost& host, const Future& future) {
    EngineProgress events(host);
    while (future.wait_for(kFetchEventsEvery) == std::future_status::timeout) events.admitEvents();
}

// What `fetch()` gives. When it is `due` (the picture must still be read or
// made) and the settings panel is hidden, `fetch` runs on a worker while the
// calling thread lets the host's events in until it ends; otherwise it runs
// at once on the calling thread. What it throws reaches the caller.
template <typename Fetch>
auto FetchLettingEventsIn(RenderHost& host, bool due, Fetch fetch) {
    if (!due || host.previewMode()) return fetch();
    auto fetched = OnWorker(std::move(fetch));
    AwaitLettingEventsIn(host, fetched);
    return fetched.get();
}

}  // namespace mq::resources
