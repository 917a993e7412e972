#include "imaging/ops/tile_team.h"

#include <algorithm>
#include <system_error>

namespace mq {

namespace {

// Below this many pixels per thread a round is over before a thread wakes.
constexpr std::size_t kPixelsPerHelper = std::size_t{1} << 19;

std::size_t HelpersFor(std::size_t pixels) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min(cores - 1, pixels / kPixelsPerHelper);
}

}  // namespace

TileTeam::TileTeam(std::size_t pixels) {
    const std::size_t wanted = HelpersFor(pixels);
    threads_.reserve(wanted);
    try {
        while (threads_.size() < wanted) threads_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
        // Fewer threads than cores: the ones started share the work.
    }
}

TileTeam::~TileTeam() {
    quit_ = true;
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void TileTeam::runTiles(std::size_t count, Call call, void* context) {
    if (threads_.empty()) {
        for (std::size_t i = 0; i < count; ++i) call(context, i);
        return;
    }
    count_ = count;
    call_ = call;
    context_ = context;
    next_.store(0, std::memory_order_relaxed);
    finished_.store(0, std::memory_order_relaxed);
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
    takeTiles();
    // Every helper reports the round, even one that woke too late to find a
    // tile, before the next round may change what it reads.
    for (std::size_t done = finished_.load(std::memory_order_acquire); done != threads_.size();
         done = finished_.load(std::memory_order_acquire))
        finished_.wait(done, std::memory_order_acquire);
}

void TileTeam::takeTiles() {
    for (std::size_t i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        call_(context_, i);
}

void TileTeam::serve() {
    std::uint64_t seen = 0;
    for (;;) {
        round_.wait(seen, std::memory_order_acquire);
        seen = round_.load(std::memory_order_acquire);
        if (quit_) return;
        takeTiles();
        if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == threads_.size()) finished_.notify_one();
    }
}

}  // namespace mq
