#include "runtime/clock.h"

#include <time.h>

#include <QElapsedTimer>
#include <QThread>
#include <QTime>

namespace mq {
namespace {

class QtClock final : public Clock {
public:
    QtClock() { ticks_.start(); }
    std::int64_t nowMs() const override { return ticks_.elapsed(); }
    std::int64_t coarseNowMs() const override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }
    int millisecondOfSecond() const override { return QTime::currentTime().msec(); }
    void sleepMs(int ms) override { QThread::msleep(static_cast<unsigned long>(ms)); }

private:
    QElapsedTimer ticks_;
};

}  // namespace

Clock& SystemClock() {
    static QtClock clock;
    return clock;
}

void Delay(unsigned ms, Clock& clock, const std::function<void()>& pump) {
    // The elapsed time is the unsigned difference of 32-bit tick counts, so
    // a tick count that wraps around during the wait ends it on time.
    const auto ticks = [&clock] { return static_cast<std::uint32_t>(clock.nowMs()); };
    const std::uint32_t start = ticks();
    while (static_cast<std::uint32_t>(ticks() - start) < ms) {
        pump();
        clock.sleepMs(1);
    }
}

}  // namespace mq
