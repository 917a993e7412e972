// A few threads that share the tiles of one picture operation between two
// of its calls to the host. The program's own thread takes part and is the
// only one that meets the host, so progress, events and the stop flag stay
// on it; the team only computes pixels, each tile into pixels of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace mq {

// How many threads join the calling one for an operation on `pixels`
// pixels when it may run on `cores` cores: none for small operations, where
// starting threads would cost more than it saves, and none beyond the other
// cores.
std::size_t TileHelpersFor(std::size_t pixels, unsigned cores);

// The helpers of a painting engine's team on a picture of width x height
// pixels: every other core allowed, down to the preview's crops, whose
// strokes and walks are most of what they wait for; none under 32768
// pixels, which are done before a helper would have woken.
std::size_t PaintingHelpersFor(int width, int height);

class TileTeam {
public:
    // A team for an operation on `pixels` pixels, as large as
    // TileHelpersFor says for the cores the calling thread may run on.
    explicit TileTeam(std::size_t pixels);

    // A team of exactly this many threads beside the calling one, or fewer
    // when no more can be started.
    struct Helpers {
        std::size_t count;
    };
    explicit TileTeam(Helpers helpers);
    ~TileTeam();
    TileTeam(const TileTeam&) = delete;
    TileTeam& operator=(const TileTeam&) = delete;

    // Calls work(i) once for every i below `count`, spread over the team,
    // and returns when all calls have returned. `work` must not throw.
    template <class Work>
    void run(std::size_t count, Work& work) {
        runTiles(count, [](void* context, std::size_t i) { (*static_cast<Work*>(context))(i); }, &work);
    }

    // The threads working beside the calling one.
    std::size_t helpers() const { return threads_.size(); }

private:
    using Call = void (*)(void*, std::size_t);
    void runTiles(std::size_t count, Call call, void* context);
    void takeTiles();
    void serve();

    std::vector<std::thread> threads_;
    // Set before each round is announced through `round_`; they stay put
    // until every tile of the round is done.
    Call call_ = nullptr;
    void* context_ = nullptr;
    std::atomic<bool> quit_{false};
    std::atomic<std::uint64_t> round_{0};
    // The round's tile count (high half) and the next tile to take (low
    // half). A tile is only taken by moving this word on, so a thread that
    // wakes after its round is over takes nothing, or a tile of the round
    // now running, and never waits for or delays anyone.
    std::atomic<std::uint64_t> tickets_{0};
    std::atomic<std::uint64_t> done_{0};
};

}  // namespace mq
