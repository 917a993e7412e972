#include "imaging/ops/block_sweeps.h"

#include <algorithm>
#include <cstring>

#include "imaging/ops/engine_progress.h"

namespace mq {

namespace {

using Lanes8 = std::uint16_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));

// Vectors travel by reference: passing the wide ones by value would depend
// on the instruction set the caller was compiled for.
template <class V>
[[gnu::always_inline]] inline void Load(V& v, const std::uint16_t* p) {
    std::memcpy(&v, p, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline void Store(std::uint16_t* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// All ones in the lanes whose neighbour n lies close to p: its largest
// channel difference d, red counting double, below (R + G + B of p) div 30
// + margin, that is 30 (d - margin + 1) <= R + G + B, or with both sides
// raised to stay positive, 30 d + 780 <= `limit` = R + G + B + 30 margin +
// 750.
template <class V>
[[gnu::always_inline]] inline void Joins(const V* p, const V* n, const V& limit, V& joins) {
    V d = p[2] > n[2] ? p[2] - n[2] : n[2] - p[2];
    d += d;
    const V green = p[1] > n[1] ? p[1] - n[1] : n[1] - p[1], blue = p[0] > n[0] ? p[0] - n[0] : n[0] - p[0];
    d = d > green ? d : green;
    d = d > blue ? d : blue;
    joins = (V)(d * 30 + 780 <= limit);
}

// A lane for each block: its top-left pixel p, right neighbour a, lower b
// and lower right c, channels blue, green, red.
template <class V>
struct Blocks {
    V p[3], a[3], b[3], c[3];
};

// SmoothBlock of every lane that is `fresh` (all ones); the others keep
// their pixels, as a block whose neighbours all stay out does.
template <class V>
[[gnu::always_inline]] inline void SmoothLanes(Blocks<V>& k, std::uint16_t raised, const V& fresh) {
    const V limit = k.p[0] + k.p[1] + k.p[2] + raised;
    V ja, jb, jc;
    Joins(k.p, k.a, limit, ja);
    Joins(k.p, k.b, limit, jb);
    Joins(k.p, k.c, limit, jc);
    ja &= fresh;
    jb &= fresh;
    jc &= fresh;
    const V joined = (ja & 1) + (jb & 1) + (jc & 1);
    for (int ch = 0; ch < 3; ++ch) {
        // The rounded mean of 1 + joined values: sum div count, plus 1 when
        // the remainder is above count div 2.
        const V sum = k.p[ch] + (k.a[ch] & ja) + (k.b[ch] & jb) + (k.c[ch] & jc);
        const V next = sum + 1;
        V third = (next * 85) >> 8;  // (sum + 1) div 3, or one less, for sums up to 765
        third += (V)(next - third * 3 >= 3) & 1;
        const V mean = joined == 0 ? sum : joined == 1 ? sum >> 1 : joined == 2 ? third : next >> 2;
        k.p[ch] = mean;
        k.a[ch] = (mean & ja) | (k.a[ch] & ~ja);
        k.b[ch] = (mean & jb) | (k.b[ch] & ~jb);
        k.c[ch] = (mean & jc) | (k.c[ch] & ~jc);
    }
}

// Where the planes of one block row hold a lane's pixels.
struct RowPlanes {
    std::uint16_t* p[3];  // the top-left pixels' plane, from the first block
    std::uint16_t* a[3];  // their right neighbours'
    std::ptrdiff_t below;  // from a row to the next
};

// The row's `blocks` blocks, a vector at a time; the last vector reaches
// back over blocks already done, which it leaves as they are.
template <class V>
[[gnu::always_inline]] inline void SweepRow(const RowPlanes& row, int blocks, std::uint16_t raised) {
    constexpr int kLanes = sizeof(V) / sizeof(std::uint16_t);
    V lane;
    for (int k = 0; k < kLanes; ++k) lane[k] = static_cast<std::uint16_t>(k);
    for (int done = 0; done < blocks; done += kLanes) {
        const int at = std::min(done, blocks - kLanes);
        const V fresh = (V)(lane + static_cast<std::uint16_t>(at) >= static_cast<std::uint16_t>(done));
        Blocks<V> k;
        for (int ch = 0; ch < 3; ++ch) {
            Load(k.p[ch], row.p[ch] + at);
            Load(k.a[ch], row.a[ch] + at);
            Load(k.b[ch], row.p[ch] + at + row.below);
            Load(k.c[ch], row.a[ch] + at + row.below);
        }
        SmoothLanes(k, raised, fresh);
        for (int ch = 0; ch < 3; ++ch) {
            Store(row.p[ch] + at, k.p[ch]);
            Store(row.a[ch] + at, k.a[ch]);
            Store(row.p[ch] + at + row.below, k.b[ch]);
            Store(row.a[ch] + at + row.below, k.c[ch]);
        }
    }
}

void SweepRowNarrow(const RowPlanes& row, int blocks, std::uint16_t raised) {
    SweepRow<Lanes8>(row, blocks, raised);
}

[[gnu::target("avx2")]] void SweepRowWide(const RowPlanes& row, int blocks, std::uint16_t raised) {
    SweepRow<Lanes16>(row, blocks, raised);
}

int LanesOf(VectorWidth vectors) { return vectors >= VectorWidth::Bytes32 ? 16 : 8; }

}  // namespace

bool BlockSweeps::Fits(int width, int margin, VectorWidth vectors) {
    return width / 2 - 1 >= LanesOf(vectors) && margin >= -25 && margin <= 230;
}

BlockSweeps::BlockSweeps(const Bitmap& bmp, VectorWidth vectors, RenderHost* host)
    : width_(bmp.width()),
      height_(bmp.height()),
      stride_((width_ + 1) / 2),
      planeSize_(static_cast<std::size_t>(stride_) * height_),
      vectors_(std::min(vectors, VectorWidth::Bytes32)),
      planes_(6 * planeSize_) {
    LoopEvents events(host, kRowsBetweenEvents);
    for (int y = 0; y < height_; ++y) {
        events.at(y);
        const std::uint8_t* in = bmp.row(y);
        for (int ch = 0; ch < 3; ++ch) {
            std::uint16_t* even = plane(0, ch) + y * stride_;
            std::uint16_t* odd = plane(1, ch) + y * stride_;
            for (int x = 0; x < width_; x += 2) even[x / 2] = in[3 * x + ch];
            for (int x = 1; x < width_; x += 2) odd[x / 2] = in[3 * x + ch];
        }
    }
}

void BlockSweeps::sweepRow(int offset, int margin, int j) {
    // The blocks' top-left pixels lie in the columns of the offset's parity,
    // their right neighbours in the other plane from the next column on.
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(2 * j + offset) * stride_;
    RowPlanes row{};
    for (int ch = 0; ch < 3; ++ch) {
        row.p[ch] = plane(offset, ch) + at;
        row.a[ch] = plane(1 - offset, ch) + at + offset;
    }
    row.below = stride_;
    const auto raised = static_cast<std::uint16_t>(30 * margin + 750);
    (vectors_ == VectorWidth::Bytes32 ? SweepRowWide : SweepRowNarrow)(row, width_ / 2 - 1, raised);
}

void BlockSweeps::writeTo(Bitmap& bmp, RenderHost* host) const {
    LoopEvents events(host, kRowsBetweenEvents);
    for (int y = 0; y < height_; ++y) {
        events.at(y);
        std::uint8_t* out = bmp.row(y);
        for (int ch = 0; ch < 3; ++ch) {
            const std::uint16_t* even = plane(0, ch) + y * stride_;
            const std::uint16_t* odd = plane(1, ch) + y * stride_;
            for (int x = 0; x < width_; x += 2) out[3 * x + ch] = static_cast<std::uint8_t>(even[x / 2]);
            for (int x = 1; x < width_; x += 2) out[3 * x + ch] = static_cast<std::uint8_t>(odd[x / 2]);
        }
    }
}

}  // namespace mq
