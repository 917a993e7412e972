#include "runtime/clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTime>

namespace mq {
namespace {

class QtClock final : public Clock {
public:
    QtClock() { ticks_.start(); }
    std::int64_t nowMs() const override { return ticks_.elapsed(); }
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
    const std::int64_t end = clock.nowMs() + ms;
    while (clock.nowMs() < end) {
        pump();
        clock.sleepMs(1);
    }
}

}  // namespace mq
