// The emergences' trials measured ahead by threads on idle cores: the
// engine plans the attempts to come, a few dozen ahead, from a copy of the
// generator (their spots searched and shapes drawn against the painting as
// it stands), and the threads measure each plan's shape as it comes: its
// runs and what it would leave there, from the source alone. The engine
// then makes its attempts in turn as ever; an attempt that searched and
// drew exactly as its plan did (the generator's seed the same before and
// after) takes the plan's shape and measures only the painting under it,
// as it stands then. The first attempt that differs drops the plans after
// it, and the planning starts again from there. Each trial so gives what
// measuring it in its turn gives, whatever the number of threads.
//
// The threads take the plans one by one as they are made, rather than in
// rounds of a tile team: the preview's stretches between two plans that
// differ last a few hundred microseconds, about as long as a sleeping
// thread takes to wake.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "imaging/shapes/emergence_shapes.h"

namespace mq {

// One attempt planned ahead: the generator's seed before its spot search
// and after its draws, whether a spot was found, and the shape there.
struct PlannedAttempt {
    std::uint32_t seedBefore = 0, seedAfter = 0;
    bool found = false;
    ShapePlan plan;
};

class EmergenceTrialsAhead {
public:
    // `helpers` threads measure the plans, started with the first plan;
    // with none, nothing is planned.
    EmergenceTrialsAhead(const EmergenceShapes& shapes, const Bitmap& src, const Bitmap& dst, std::size_t helpers);
    ~EmergenceTrialsAhead();
    EmergenceTrialsAhead(const EmergenceTrialsAhead&) = delete;
    EmergenceTrialsAhead& operator=(const EmergenceTrialsAhead&) = delete;

    bool helps() const { return helpers_ > 0; }
    // Plans made and not yet taken; whether there is room for one more (a
    // slot no thread still measures a dropped plan in; the engine does not
    // wait for one, whose thread may have lost its core).
    std::uint64_t waiting() const { return planned_.load(std::memory_order_relaxed) - taken_; }
    bool room() const;

    // The next plan to make, when there is room, then publish() it.
    PlannedAttempt& add();
    void publish();

    // The plan of the attempt in turn, which searched and drew with the
    // generator from seed `before` to `after` (its spot and span in
    // `drawn`), its shape measured and the painting under it measured now;
    // null when it differs, which drops every plan made, or when no thread
    // has measured it yet, which the caller then does.
    const ShapePlan* take(std::uint32_t before, std::uint32_t after, const ShapePlan& drawn);
    // The attempt in turn found no spot, from seed `before` to `after`.
    void skip(std::uint32_t before, std::uint32_t after);

private:
    static constexpr std::uint64_t kAhead = 48;  // plans made ahead at most, and slots
    enum State : std::uint64_t { kPlanned = 1, kMeasuring = 2, kMeasured = 3, kDropped = 4 };
    static std::uint64_t Tag(std::uint64_t index, State s) { return index << 3 | s; }

    struct Slot {
        PlannedAttempt attempt;
        std::atomic<std::uint64_t> tag{0};  // the plan's index and its state
    };

    void start();
    PlannedAttempt* next(std::uint32_t before, std::uint32_t after);
    void dropAll();
    void measureIfPlanned(std::uint64_t index, TrialScratch& scratch);
    void serve();

    const EmergenceShapes& shapes_;
    const Bitmap& src_;
    const Bitmap& dst_;
    std::vector<Slot> slots_;
    std::atomic<std::uint64_t> planned_{0};  // plans published
    std::atomic<std::uint64_t> claimed_{0};  // plans the threads have reached
    std::atomic<bool> quit_{false};
    std::uint64_t taken_ = 0;  // plans taken or dropped
    TrialScratch scratch_;     // the engine's own
    std::size_t helpers_;
    std::vector<std::thread> threads_;
};

}  // namespace mq
