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
#include <vector>

#include "imaging/ops/tile_team.h"
#include "imaging/picture.h"
#include "imaging/random.h"

namespace mq {

struct Gradient {
    int gx, gy;
};

// Scharr weights 3, 10, 3 per channel at an inner pixel; the largest signed
// component of the three channels, each on its own.
Gradient ScharrAt(const Bitmap& src, int x, int y);

// An attempt's centre, whether it paints (its edge strength |Gx| + |Gy| at
// least its threshold 10 x P3 - Random(P3), or the level 1700 or more) and
// for one that paints the gradient there.
struct AttemptCentre {
    int x, y;
    bool paints;
    Gradient g;
};

class StrokeCentres {
public:
    // Src is read for the gradients and Dst for the unpainted pixels
    // (red 255), each as it stands when a centre is drawn; both at least
    // 3 x 3, Src as it stays while the centres are drawn. The team shares
    // the rows of Src's first reading.
    StrokeCentres(const Bitmap& src, const Bitmap& dst, int p3, TileTeam& team);

    // The draws of one attempt at `level`: the centre's x and y (up to 250
    // pairs from level 1500 on, until one is unpainted; the last pair
    // stands), then the threshold.
    AttemptCentre draw(int level, RandomGenerator& random);

private:
    static constexpr int kAhead = 8;
    struct Ahead {
        std::uint32_t seedBefore, seedAfter;
        int x, y, threshold;
    };
    void drawAhead(std::uint32_t seed);
    void tryUnpainted(RandomGenerator& random, int& x, int& y) const;
    bool mayPaint(int x, int y) const {
        return mayPaint_[static_cast<std::size_t>(y) * wordsPerRow_ + x / 64] >> (x % 64) & 1;
    }
    // Whether the attempt at (x, y) with this threshold paints below level
    // 1700, its gradient read when it may.
    bool paints(int x, int y, int threshold, Gradient& g) const;

    const Bitmap& src_;
    const Bitmap& dst_;
    const int p3_;
    // A bit a pixel, rows starting on whole words: whether its edge
    // strength reaches the lowest threshold, 9 x P3 + 1 (0 for P3 = 0).
    // Below it no threshold is met, so most attempts are decided without
    // reading Src.
    std::size_t wordsPerRow_;
    std::vector<std::uint64_t> mayPaint_;
    // Below level 1500 the centres and thresholds of the next attempts as
    // they come while none paints, the pixels of those that may paint asked
    // for; one is taken while the generator stands where it was drawn from,
    // and its gradient read then.
    std::array<Ahead, kAhead> ahead_{};
    int next_ = kAhead;
};

}  // namespace mq
