#include "imaging/shapes/emergence_ahead.h"

#include <immintrin.h>

#include <chrono>
#include <system_error>

namespace mq {

namespace {

// A thread finding no plan waits this many pauses, a few tens of
// microseconds, then looks again every kNap: the engine never wakes it, as
// waking a thread for each plan cost the engine more than the plans saved.
constexpr int kSpins = 4000;
constexpr std::chrono::microseconds kNap{100};

}  // namespace

EmergenceTrialsAhead::EmergenceTrialsAhead(const EmergenceShapes& shapes, const Bitmap& src, const Bitmap& dst, std::size_t helpers)
    : shapes_(shapes), src_(src), dst_(dst), slots_(kAhead), helpers_(helpers) {}

void EmergenceTrialsAhead::start() {
    threads_.reserve(helpers_);
    try {
        while (threads_.size() < helpers_) threads_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
        // Fewer threads: the ones started measure.
    }
    helpers_ = threads_.size();
}

EmergenceTrialsAhead::~EmergenceTrialsAhead() {
    quit_.store(true, std::memory_order_release);
    for (std::thread& t : threads_) t.join();
}

bool EmergenceTrialsAhead::room() const {
    const std::uint64_t index = planned_.load(std::memory_order_relaxed);
    return index - taken_ < kAhead && (slots_[index % kAhead].tag.load(std::memory_order_acquire) & 7) != kMeasuring;
}

PlannedAttempt& EmergenceTrialsAhead::add() { return slots_[planned_.load(std::memory_order_relaxed) % kAhead].attempt; }

void EmergenceTrialsAhead::publish() {
    if (threads_.empty()) start();  // with the first plan: runs that plan nothing start none
    const std::uint64_t index = planned_.load(std::memory_order_relaxed);
    slots_[index % kAhead].tag.store(Tag(index, kPlanned), std::memory_order_release);
    planned_.store(index + 1, std::memory_order_release);
}

void EmergenceTrialsAhead::measureIfPlanned(std::uint64_t index, TrialScratch& scratch) {
    Slot& slot = slots_[index % kAhead];
    std::uint64_t expected = Tag(index, kPlanned);
    if (!slot.tag.compare_exchange_strong(expected, Tag(index, kMeasuring), std::memory_order_acq_rel)) return;
    if (slot.attempt.found) shapes_.measureShape(slot.attempt.plan, scratch);
    slot.tag.store(Tag(index, kMeasured), std::memory_order_release);
}

void EmergenceTrialsAhead::serve() {
    TrialScratch scratch;
    for (;;) {
        const std::uint64_t index = claimed_.fetch_add(1, std::memory_order_relaxed);
        std::uint64_t published = planned_.load(std::memory_order_acquire);
        for (int spin = 0; published <= index; published = planned_.load(std::memory_order_acquire)) {
            if (quit_.load(std::memory_order_acquire)) return;
            if (++spin < kSpins)
                _mm_pause();
            else
                std::this_thread::sleep_for(kNap);
        }
        if (quit_.load(std::memory_order_acquire)) return;
        measureIfPlanned(index, scratch);
    }
}

PlannedAttempt* EmergenceTrialsAhead::next(std::uint32_t before, std::uint32_t after) {
    if (waiting() == 0) return nullptr;
    PlannedAttempt& a = slots_[taken_ % kAhead].attempt;
    if (a.seedBefore == before && a.seedAfter == after) return &a;
    dropAll();  // the attempts from here draw otherwise than planned
    return nullptr;
}

void EmergenceTrialsAhead::dropAll() {
    for (const std::uint64_t end = planned_.load(std::memory_order_relaxed); taken_ < end; ++taken_) {
        std::uint64_t expected = Tag(taken_, kPlanned);
        slots_[taken_ % kAhead].tag.compare_exchange_strong(expected, Tag(taken_, kDropped), std::memory_order_acq_rel);
    }
}

const ShapePlan* EmergenceTrialsAhead::take(std::uint32_t before, std::uint32_t after, const ShapePlan& drawn) {
    PlannedAttempt* a = next(before, after);
    // The same draws from the same seed give the same spot and shape.
    if (!a || !a->found || a->plan.x != drawn.x || a->plan.y != drawn.y || a->plan.d != drawn.d) {
        dropAll();
        return nullptr;
    }
    const std::uint64_t index = taken_++;
    // A plan no thread has reached is dropped, and one a thread still
    // measures is left to it: the attempt measures its own shape rather
    // than wait, as the thread may have lost its core.
    std::atomic<std::uint64_t>& tag = slots_[index % kAhead].tag;
    std::uint64_t expected = Tag(index, kPlanned);
    tag.compare_exchange_strong(expected, Tag(index, kDropped), std::memory_order_acq_rel);
    if (tag.load(std::memory_order_acquire) != Tag(index, kMeasured)) return nullptr;
    a->plan.errors.before = ErrorBefore(a->plan, src_, dst_, scratch_.errors);
    return &a->plan;
}

void EmergenceTrialsAhead::skip(std::uint32_t before, std::uint32_t after) {
    const PlannedAttempt* a = next(before, after);
    if (!a) return;
    if (a->found) {
        dropAll();
        return;
    }
    const std::uint64_t index = taken_++;
    std::uint64_t expected = Tag(index, kPlanned);
    slots_[index % kAhead].tag.compare_exchange_strong(expected, Tag(index, kDropped), std::memory_order_acq_rel);
}

}  // namespace mq
