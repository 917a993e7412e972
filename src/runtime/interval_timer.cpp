/*
 * Puts a QTimer behind TimerSlot, and IntervalTimer restarts that slot only when its interval or
 * enabled state really changes. Negative intervals clamp to 0, the slot runs only while armed, and
 * fire checks armed again before calling OnTimer.
 */
#include "runtime/interval_timer.h"

#include <QTimer>

namespace mq {
namespace {

class QtTimerSlot final : public TimerSlot {
public:
    explicit QtTimerSlot(std::function<void()> onFire) {
        // Connected without a context object, so the handler lives as long as the timer.
        QObject::connect(&timer_, &QTimer::timeout, std::move(onFire));
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

class QtTimerService final : public TimerService {
public:
    std::unique_ptr<TimerSlot> createTimer(std::function<void()> onFire) override {
        return std::make_unique<QtTimerSlot>(std::move(onFire));
    }
};

}  // namespace

TimerService& QtTimers() {
    static QtTimerService service;
    return service;
}

IntervalTimer::IntervalTimer(int interval, bool enabled, TimerService& service)
    : interval_(interval < 0 ? 0 : interval),
      enabled_(enabled),
      slot_(service.createTimer([this] { fire(); })) {
    restart();
}

void IntervalTimer::setInterval(int ms) {
    if (ms < 0) ms = 0;
    // The same interval does not restart, so a pending count keeps running.
    if (ms == interval_) return;
    interval_ = ms;
    restart();
}

void IntervalTimer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    restart();
}

void IntervalTimer::restart() {
    // Stopping first means a disarmed timer stays stopped and an armed one begins a fresh count.
    slot_->stop();
    if (armed()) slot_->start(interval_);
}

void IntervalTimer::fire() {
    // A tick that comes while the timer is disarmed calls nothing.
    if (armed() && OnTimer) OnTimer();
}

}  // namespace mq
