// The pump of a long run. Engines pump hundreds of thousands of times a run,
// and running the event loop costs more each time than the work between two
// pumps, so a pump within a frame's worth of time of the last real one only
// reads the clock, its cheap coarse reading; the first pump after that
// processes the pending events.
// A key or click that raises the stop flag is thus seen within one interval.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/clock.h"
#include "runtime/interval_gate.h"

namespace mq {

class ClockedPump {
public:
    static constexpr std::int64_t kIntervalMs = 10;

    // `events` processes the pending events (the program's Pump).
    ClockedPump(Clock& clock, std::function<void()> events);

    void pump();

private:
    Clock& clock_;
    std::function<void()> events_;
    IntervalGate gate_{kIntervalMs};
};

}  // namespace mq
