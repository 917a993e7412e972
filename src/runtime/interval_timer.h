// A timer with the program's one-shot conventions on top of Qt.
//
// Interval 0 disarms it. Setting a different interval on a pending timer
// restarts its count; setting the same interval does not (QTimer would
// restart, so the wrapper never passes such a call on). Once armed it fires
// every interval until its handler sets the interval to 0 or disables it.
#pragma once

#include <functional>
#include <memory>

namespace mq {

// One platform timer behind an IntervalTimer: start(ms) (re)starts a
// repeating count, stop() ends it.
class TimerSlot {
public:
    virtual ~TimerSlot() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
};

// Makes the platform timers; the program uses Qt's, tests a fake loop.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual std::unique_ptr<TimerSlot> createTimer(std::function<void()> onFire) = 0;
};

TimerService& QtTimers();

class IntervalTimer {
public:
    explicit IntervalTimer(int interval = 0, bool enabled = true,
                           TimerService& service = QtTimers());
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    std::function<void()> OnTimer;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Armed: it will fire (enabled with a non-zero interval).
    bool armed() const { return enabled_ && interval_ > 0; }

private:
    void restart();
    void fire();

    int interval_;
    bool enabled_;
    std::unique_ptr<TimerSlot> slot_;
};

}  // namespace mq
