// The generator's draws of one attempt of the stroke scheme before its
// trial: the first phase's counting draw and the point search. The loop
// makes them from the run's generator; the attempts planned ahead make the
// same from a copy.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/stroke_planes.h"
#include "imaging/ops/vector_width.h"
#include "imaging/random.h"

namespace mq {

struct StrokePoint {
    int x, y;
};

// A point search that finds no qualifying pixel in this many draws counts
// as a rejected attempt.
inline constexpr int kPointSearchDraws = 1000;

// Whether a pixel qualifies as an attempt's point, |Src red - Dst red| at
// least the tolerance, is kept as a bit per pixel: the searches then read
// an eighth of a byte where they read two bytes of planes far apart, and
// the bits of a large picture stay in the processor's cache.
class StrokeDraws {
public:
    StrokeDraws(const ColourPlanes& src, const ColourPlanes& dst, int pickTolerance,
                VectorWidth width = WidestVectors());

    // Whether the attempt counter grows: in the first phase only when
    // Random(100) is at most 15, otherwise always, without a draw.
    static bool counts(RandomGenerator& random, bool firstPhase) { return !firstPhase || random.next(100) <= 15; }

    // Pairs x := Random(width), y := Random(height) until the pixel at (x,
    // y) qualifies, at most kPointSearchDraws of them; false when none did.
    // Every pair drawn goes to `drawn` when given.
    bool findPoint(RandomGenerator& random, int& x, int& y, std::vector<StrokePoint>* drawn = nullptr) const;

    bool qualifies(int x, int y) const {
        return bits_[static_cast<std::size_t>(y) * words_ + static_cast<std::size_t>(x >> 6)] >> (x & 63) & 1;
    }
    // Whether any pixel of the picture qualifies.
    bool anyQualifies() const;

    // Brings the bit of (x, y) towards the processor.
    void fetch(int x, int y) const {
        __builtin_prefetch(bits_.data() + static_cast<std::size_t>(y) * words_ + static_cast<std::size_t>(x >> 6));
    }

    // Dst changed under the stroke of `tip` whose square's top-left corner
    // is (left, top): in each of the tip's rows, at most from the first to
    // the last column of its stroke.
    void changed(int left, int top, const StrokeTipRows& tip);

private:
    void refresh(int y, int firstWord, int lastWord);

    const ColourPlanes& src_;
    const ColourPlanes& dst_;
    int pickTolerance_;
    VectorWidth width_;
    std::size_t words_;  // a row's 64-bit words
    std::vector<std::uint64_t> bits_;
    // A pair of draws as one step of the seed: seed x multiplier + increment.
    std::uint32_t pairMultiplier_, pairIncrement_;
};

}  // namespace mq
