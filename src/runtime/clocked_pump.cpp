#include "runtime/clocked_pump.h"

namespace mq {

ClockedPump::ClockedPump(Clock& clock, std::function<void()> events) : clock_(clock), events_(std::move(events)) {}

void ClockedPump::pump() {
    const std::int64_t now = clock_.coarseNowMs();
    if (pumped_ && now - last_ < kIntervalMs) return;
    pumped_ = true;
    events_();
    // Measured after the events: time spent handling them (a question asked
    // from inside the pump) does not count towards the next interval.
    last_ = clock_.coarseNowMs();
}

}  // namespace mq
