// Where the 3-D brush strokes' attempts start: a random inner pixel, from
// level 1500 on the first of up to 250 still unpainted, its Scharr gradient
// and the attempt's threshold draw. The pixels of the next tries and
// attempts are drawn ahead from a copy of the generator and asked for
// together, so that their memory is fetched at once rather than one pixel
// after the other; the generator is then moved on by exactly the draws
// taken.
#pragma once

#include <array>
#include <cstdint>

#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

struct Gradient {
    int gx, gy;
};

// Scharr weights 3, 10, 3 per channel at an inner pixel; the largest signed
// component of the three channels, each on its own.
Gradient ScharrAt(const Bitmap& src, int x, int y);

struct AttemptCentre {
    int x, y;
    Gradient g;
    int threshold;  // 10 x P3 - Random(P3)
};

class StrokeCentres {
public:
    // Src is read for the gradients and Dst for the unpainted pixels
    // (red 255), each as it stands when a centre is drawn; both at least
    // 3 x 3.
    StrokeCentres(const Bitmap& src, const Bitmap& dst, int p3) : src_(src), dst_(dst), p3_(p3) {}

    // The draws of one attempt at `level`: the centre's x and y (up to 250
    // pairs from level 1500 on, until one is unpainted; the last pair
    // stands), then the threshold.
    AttemptCentre draw(int level, RandomGenerator& random);

private:
    static constexpr int kAhead = 8;
    struct Ahead {
        std::uint32_t seedBefore, seedAfter;
        AttemptCentre centre;
    };
    void drawAhead(std::uint32_t seed);
    void tryUnpainted(RandomGenerator& random, int& x, int& y) const;

    const Bitmap& src_;
    const Bitmap& dst_;
    const int p3_;
    // Below level 1500 the centres and thresholds of the next attempts as
    // they come while none paints, their pixels asked for; one is taken
    // while the generator stands where it was drawn from, and its gradient
    // read then.
    std::array<Ahead, kAhead> ahead_{};
    int next_ = kAhead;
};

}  // namespace mq
