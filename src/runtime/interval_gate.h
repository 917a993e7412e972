// A gate on a millisecond clock: open the first time it is asked, then
// again once an interval has passed since it was last opened. The pump of
// a run handles events behind one, the run's window paints behind another.
#pragma once

#include <cstdint>

namespace mq {

class IntervalGate {
public:
    explicit constexpr IntervalGate(std::int64_t intervalMs) : interval_(intervalMs) {}

    bool due(std::int64_t nowMs) const { return !opened_ || nowMs - last_ >= interval_; }
    void open(std::int64_t nowMs) {
        opened_ = true;
        last_ = nowMs;
    }

private:
    std::int64_t interval_;
    std::int64_t last_ = 0;
    bool opened_ = false;
};

}  // namespace mq
