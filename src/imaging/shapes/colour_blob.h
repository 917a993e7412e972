// One blob of the colour blob painter: its centre, its rays and outline, and
// how it is printed with the paper and laid onto the painting.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "imaging/canvas24.h"
#include "imaging/ops/vector_width.h"
#include "imaging/ops/paper_texture.h"
#include "imaging/random.h"
#include "imaging/shape_spans.h"

namespace mq {

inline constexpr int kBlobRays = 150;

// One axis of a ray's direction, the single-precision float f held exactly
// as step x 2^-shift, so that the ray's offset at length m, the floor of
// f x m, is (step x m) >> shift: whole numbers only.
struct RayAxis {
    long long step = 0;
    int shift = 0;
    explicit RayAxis(float f = 0);
    int at(long long m) const { return static_cast<int>((step * m) >> shift); }
};

// The rays' directions in single precision: cos (x) and sin (y) of
// i x 0.0419 for i = 0 .. 149, a full turn.
struct BlobRays {
    std::array<RayAxis, kBlobRays> x, y;
    BlobRays();
};

struct ColourBlob {
    int x = 0, y = 0;             // the centre
    std::uint8_t colour[3] = {};  // the source there, bytes B G R
    int diff = 0;                 // the painting's summed distance from it there
    // The box of every ray point sampled, both corners included; empty
    // (minX > maxX) when no ray found a point inside the picture.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    long long samples = 0;  // the ray points sampled inside the picture
    std::array<Point, kBlobRays> outline{};
};

// What laying a grown blob costs, in pixels visited: its rays' samples and
// its box's pixels (copied, filled, printed with the paper and mixed).
long long BlobWork(const ColourBlob& blob);

// Draws the blob's centre, at most 10 tries: x = Random(W - 1), y =
// Random(H - 1), drawn again up to 4 more times while the painting there is
// not white when `early`. A centre on white paper whose source colour sums
// below 700 is taken; any other counts as a try, and after the 10th the
// attempt ends without a blob (false); before that, one whose distance from
// the painting exceeds `limit` is taken.
bool ChooseBlobCentre(const Bitmap& src, const Bitmap& dst, bool early, int limit, RandomGenerator& random,
                      ColourBlob& blob);

// Grows the 150 rays from the centre: each steps outward while its budget
// (`startBudget` at each ray) lasts and the point stays inside the picture,
// paying (the source's distance from the blob colour - the painting's div
// 19, times 4 above 300 or 2 above 120) x `costFactor` a step; its length is
// smoothed with the previous ray's and jittered by Random(6) percent. The
// blob's box and samples take in every point sampled.
void GrowBlob(const Bitmap& src, const Bitmap& dst, const BlobRays& rays, int startBudget, int costFactor,
              RandomGenerator& random, ColourBlob& blob);

// Lays blobs onto the painting through a copy of it that receives each
// blob's box, polygon and paper; keeps its buffers from one blob to the next.
class BlobPainter {
public:
    // The jitter is drawn in vectors of `vectors` bytes where the processor
    // allows, the same numbers at every width.
    BlobPainter(int width, int height, const PaperTable& paper, VectorWidth vectors = WidestVectors());

    // The box of the painting copied, the outline filled (pen and brush in
    // the blob colour, clipped to the box), the paper printed where the copy
    // holds exactly the blob colour (boxes whose sides add up to 20 or more),
    // then each box pixel, columns outer, mixed with a = base + distance
    // from the centre div 6 + Random(5), limited to 0..90, percent of the
    // painting; base = Random(30 - diff x 30 div 765) + 5.
    void lay(Bitmap& dst, const ColourBlob& blob, RandomGenerator& random);

private:
    void drawBox(const Bitmap& dst, const ColourBlob& blob);
    void printPaper(const ColourBlob& blob);
    void blend(Bitmap& dst, const ColourBlob& blob, int base, RandomGenerator& random);

    Bitmap canvas_;
    // What the paper adds to a printed pixel, by paper row and column, as
    // far as a picture of this size reaches into the paper.
    std::vector<std::int8_t> paperOffsets_;
    int paperColumns_ = 0;
    ShapeSpans spans_;
    std::vector<std::uint8_t> jitter_;  // by row, then column
    std::vector<std::uint8_t> alpha_;   // one row's mix, a byte for each byte
    VectorWidth width_;
};

}  // namespace mq
