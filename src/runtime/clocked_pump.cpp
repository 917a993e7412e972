#include "runtime/clocked_pump.h"

namespace mq {

ClockedPump::ClockedPump(Clock& clock, std::function<void()> events) : clock_(clock), events_(std::move(events)) {}

void ClockedPump::pump() {
    if (!gate_.due(clock_.coarseNowMs())) return;
    events_();
    // Opened after the events: time spent handling them (a question asked
    // from inside the pump) does not count towards the next interval.
    gate_.open(clock_.coarseNowMs());
}

}  // namespace mq
