// A fake event loop and clock for timing sequences: time passes only when a
// test advances it (or something sleeps), and the timers due by then fire
// in order of their due times, each with the clock set to its due time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/clock.h"
#include "runtime/interval_timer.h"

namespace mq::test {

class FakeLoop final : public TimerService, public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    int millisecondOfSecond() const override { return static_cast<int>(wallStartMs + now_) % 1000; }
    void sleepMs(int ms) override {
        slept += ms;
        advance(ms);
    }

    std::unique_ptr<TimerSlot> createTimer(std::function<void()> onFire) override {
        auto slot = std::make_unique<Slot>(*this, std::move(onFire));
        slots_.push_back(slot.get());
        return slot;
    }

    // Lets ms pass, firing every timer that falls due meanwhile.
    void advance(std::int64_t ms) {
        const std::int64_t end = now_ + ms;
        while (Slot* next = earliestDueBy(end)) {
            now_ = next->due;
            next->due += next->interval;
            next->onFire();
        }
        now_ = end;
    }

    std::int64_t wallStartMs = 0;  // the time of day's milliseconds at 0
    std::int64_t slept = 0;        // all the sleeping done through this clock

private:
    struct Slot final : TimerSlot {
        Slot(FakeLoop& loop, std::function<void()> fire) : loop(loop), onFire(std::move(fire)) {}
        ~Slot() override { std::erase(loop.slots_, this); }
        void start(int ms) override {
            interval = ms;
            due = loop.now_ + ms;
            running = true;
        }
        void stop() override { running = false; }

        FakeLoop& loop;
        std::function<void()> onFire;
        int interval = 0;
        std::int64_t due = 0;
        bool running = false;
    };

    Slot* earliestDueBy(std::int64_t end) {
        Slot* best = nullptr;
        for (Slot* slot : slots_) {
            if (slot->running && slot->due <= end && (!best || slot->due < best->due)) best = slot;
        }
        return best;
    }

    std::int64_t now_ = 0;
    std::vector<Slot*> slots_;
};

}  // namespace mq::test
