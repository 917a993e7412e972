// A recording host that reads the run's generator as a clock: for engines
// whose work draws from it (a blob draws one number for every pixel of its
// box), the draws between two pumps measure the work the program waits
// through there without seeing its events.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/random.h"
#include "support/recording_host.h"

namespace mq::test {

// The draws that take a generator from seed `from` to seed `to`; atMost + 1
// when that takes more than atMost.
inline long long DrawsBetween(std::uint32_t from, std::uint32_t to, long long atMost) {
    RandomGenerator generator(from);
    long long draws = 0;
    for (; generator.seed() != to && draws <= atMost; ++draws) generator.next(0);
    return draws;
}

class DrawClockHost : public RecordingHost {
public:
    // `random` is the run's generator; the clock starts at its seed now.
    explicit DrawClockHost(const RandomGenerator& random) : random_(random), atLastPump_(random.seed()) {}

    // The most draws between the start or a pump and the next pump, counted
    // up to 100 million.
    long long mostDrawsBetweenPumps = 0;

    void pump() override {
        const long long draws = DrawsBetween(atLastPump_, random_.seed(), 100'000'000);
        mostDrawsBetweenPumps = std::max(mostDrawsBetweenPumps, draws);
        atLastPump_ = random_.seed();
        RecordingHost::pump();
    }

protected:
    const RandomGenerator& random_;

private:
    std::uint32_t atLastPump_;
};

}  // namespace mq::test
