// The generator's draws of one attempt of the stroke scheme before its
// trial: the first phase's counting draw and the point search. The loop
// makes them from the run's generator; the attempts planned ahead make the
// same from a copy.
#pragma once

#include <vector>

#include "imaging/brush/stroke_planes.h"
#include "imaging/random.h"

namespace mq {

struct StrokePoint {
    int x, y;
};

// A point search that finds no qualifying pixel in this many draws counts
// as a rejected attempt.
inline constexpr int kPointSearchDraws = 1000;

class StrokeDraws {
public:
    StrokeDraws(const ColourPlanes& src, const ColourPlanes& dst, int pickTolerance)
        : src_(src), dst_(dst), pickTolerance_(pickTolerance) {}

    // Whether the attempt counter grows: in the first phase only when
    // Random(100) is at most 15, otherwise always, without a draw.
    static bool counts(RandomGenerator& random, bool firstPhase) { return !firstPhase || random.next(100) <= 15; }

    // Pairs x := Random(width), y := Random(height) until |Src red - Dst
    // red| at (x, y) reaches the tolerance, at most kPointSearchDraws of
    // them; false when none did. Every pair drawn goes to `drawn` when given.
    bool findPoint(RandomGenerator& random, int& x, int& y, std::vector<StrokePoint>* drawn = nullptr) const;

    bool qualifies(int x, int y) const;
    // Whether any pixel of the picture qualifies.
    bool anyQualifies() const;

    // Brings the bytes that qualifies(x, y) reads towards the processor.
    void fetch(int x, int y) const;

private:
    const ColourPlanes& src_;
    const ColourPlanes& dst_;
    int pickTolerance_;
};

}  // namespace mq
