#include "imaging/ops/tile_team.h"

#include <algorithm>
#include <system_error>

#include "imaging/ops/allowed_cores.h"

namespace mq {

namespace {

// Below this many pixels per thread a round is over before a thread wakes.
constexpr std::size_t kPixelsPerHelper = std::size_t{1} << 19;

// Waits for `word` to move from `seen`, first awake for about as long as a
// round of short tiles takes (waking a sleeping thread costs tens of
// microseconds on virtual machines), then asleep.
template <class Word>
void AwaitChange(const std::atomic<Word>& word, Word seen) {
    for (int spin = 0; spin < 4096; ++spin) {
        if (word.load(std::memory_order_acquire) != seen) return;
        __builtin_ia32_pause();
    }
    word.wait(seen, std::memory_order_acquire);
}

}  // namespace

std::size_t TileHelpersFor(std::size_t pixels, unsigned cores) {
    return std::min<std::size_t>(cores > 0 ? cores - 1 : 0, pixels / kPixelsPerHelper);
}

std::size_t PaintingHelpersFor(int width, int height) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return pixels >= (std::size_t{1} << 15) ? OtherAllowedCores() : 0;
}

TileTeam::TileTeam(std::size_t pixels)
    : TileTeam(Helpers{pixels < kPixelsPerHelper ? 0 : TileHelpersFor(pixels, AllowedCores())}) {}

TileTeam::TileTeam(Helpers helpers) {
    threads_.reserve(helpers.count);
    try {
        while (threads_.size() < helpers.count) threads_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
        // Fewer threads than cores: the ones started share the work.
    }
}

TileTeam::~TileTeam() {
    quit_.store(true, std::memory_order_relaxed);
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void TileTeam::runTiles(std::size_t count, Call call, void* context) {
    if (threads_.empty()) {
        for (std::size_t i = 0; i < count; ++i) call(context, i);
        return;
    }
    call_ = call;
    context_ = context;
    done_.store(0, std::memory_order_relaxed);
    tickets_.store(static_cast<std::uint64_t>(count) << 32, std::memory_order_release);
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
    takeTiles();
    // Only the tiles count: a helper that has not woken yet is not waited for.
    for (std::uint64_t done = done_.load(std::memory_order_acquire); done != count;
         done = done_.load(std::memory_order_acquire))
        AwaitChange(done_, done);
}

void TileTeam::takeTiles() {
    std::uint64_t ticket = tickets_.load(std::memory_order_acquire);
    for (;;) {
        const std::uint64_t count = ticket >> 32, next = ticket & 0xffffffffu;
        if (next >= count) return;
        if (!tickets_.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
            continue;
        // The round cannot end before this tile is done, so its work stays.
        call_(context_, static_cast<std::size_t>(next));
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done_.notify_one();
        ticket = tickets_.load(std::memory_order_acquire);
    }
}

void TileTeam::serve() {
    std::uint64_t seen = 0;
    for (;;) {
        AwaitChange(round_, seen);
        seen = round_.load(std::memory_order_acquire);
        if (quit_.load(std::memory_order_relaxed)) return;
        takeTiles();
    }
}

}  // namespace mq
