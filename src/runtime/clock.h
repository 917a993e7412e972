// Time as the program sees it: a tick count for waits, the milliseconds of
// the wall clock for the random seed, and sleeping. The program uses the
// system clock; tests use a fake one that sleeping merely advances.
#pragma once

#include <cstdint>
#include <functional>

namespace mq {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;          // monotonic milliseconds
    // Monotonic milliseconds that may trail by a few and cost a third of a
    // nowMs(), for the checks made hundreds of thousands of times a run; only
    // their differences mean anything.
    virtual std::int64_t coarseNowMs() const { return nowMs(); }
    virtual int millisecondOfSecond() const = 0;     // 0..999 of the time of day
    virtual void sleepMs(int ms) = 0;
};

Clock& SystemClock();

// Waits ms milliseconds by the clock's tick count, pumping events and
// sleeping 1 ms between checks; a tick count that wraps around past 32 bits
// does not end it early or late. It cannot fail.
void Delay(unsigned ms, Clock& clock, const std::function<void()>& pump);

}  // namespace mq
