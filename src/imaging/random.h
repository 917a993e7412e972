// The program-wide random generator: a 32-bit linear congruential generator.
//
// seed := seed * 134775813 + 1 (mod 2^32); Random(N) takes the high 32 bits of
// the new seed times N (N read as an unsigned 32-bit number), so Random(0)
// and Random(1) give 0 and still advance the seed; a real draw is the new
// seed divided by 2^32. Engines that seed it at their start repeat their
// strokes; the others draw from it as they find it, so the program owns one
// instance and hands it to every engine in its RunContext (run_context.h).
#pragma once

#include <cstdint>

namespace mq {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) : seed_(seed) {}

    void setSeed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t seed() const { return seed_; }

    // A whole number in 0 .. n - 1 for n >= 1; 0 for n = 0.
    int next(int n) {
        advance();
        return static_cast<int>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * seed_) >> 32);
    }

    // A real number in [0, 1).
    double nextReal() {
        advance();
        return seed_ / 4294967296.0;
    }

private:
    void advance() { seed_ = seed_ * 134775813u + 1u; }

    std::uint32_t seed_;
};

// Gives the generator back its state when the scope ends, for work whose
// draws must leave no trace in what the next run draws (a live preview).
class KeptGeneratorState {
public:
    explicit KeptGeneratorState(RandomGenerator& random) : random_(random), seed_(random.seed()) {}
    ~KeptGeneratorState() { random_.setSeed(seed_); }
    KeptGeneratorState(const KeptGeneratorState&) = delete;
    KeptGeneratorState& operator=(const KeptGeneratorState&) = delete;

private:
    RandomGenerator& random_;
    std::uint32_t seed_;
};

}  // namespace mq
