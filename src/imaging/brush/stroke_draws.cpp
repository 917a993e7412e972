#include "imaging/brush/stroke_draws.h"

#include <algorithm>

#include "imaging/brush/stroke_lanes.h"

namespace mq {

namespace {

// The word of bits for the 64 pixels of row y from column x on, a vector of
// L at a time; the planes' margins hold the bytes beyond the picture's last
// column.
template <class L>
std::uint64_t WordOf(const ColourPlanes& src, const ColourPlanes& dst, int x, int y, std::uint8_t tolerance) {
    typename L::V t;
    L::bytes(t, tolerance);
    std::uint64_t word = 0;
    for (int k = 0; k < 64; k += L::kBytes) {
        typename L::V s, d;
        L::load(s, src.at(0, x + k, y));
        L::load(d, dst.at(0, x + k, y));
        word |= L::apartBits(s, d, t) << k;
    }
    return word;
}

struct Words {
    const ColourPlanes& src;
    const ColourPlanes& dst;
    std::uint64_t* row;
    int y, first, last;
    std::uint8_t tolerance;
};

template <class L>
void FillWords(const Words& w) {
    for (int k = w.first; k <= w.last; ++k) w.row[k] = WordOf<L>(w.src, w.dst, 64 * k, w.y, w.tolerance);
}

[[gnu::flatten]] void FillNarrow(const Words& w) { FillWords<stroke_lanes::Lanes16>(w); }
[[gnu::target("avx2"), gnu::flatten]] void FillWide(const Words& w) { FillWords<stroke_lanes::Lanes32>(w); }
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] void FillWidest(const Words& w) {
    FillWords<stroke_lanes::Lanes64>(w);
}

// Two draws of the generator as one step of its seed: seed x multiplier +
// increment, modulo 2^32, read from the generator itself (two draws from
// seeds 0 and 1), as its step is one such map and two make another.
std::uint32_t AfterTwoDraws(std::uint32_t seed) {
    RandomGenerator g(seed);
    g.next(0);
    g.next(0);
    return g.seed();
}

}  // namespace

StrokeDraws::StrokeDraws(const ColourPlanes& src, const ColourPlanes& dst, int pickTolerance, VectorWidth width)
    : src_(src),
      dst_(dst),
      pickTolerance_(std::clamp(pickTolerance, 0, 256)),
      width_(std::min(width, WidestVectors())),
      words_((static_cast<std::size_t>(src.width()) + 63) / 64),
      bits_(words_ * static_cast<std::size_t>(src.height())),
      pairMultiplier_(AfterTwoDraws(1) - AfterTwoDraws(0)),
      pairIncrement_(AfterTwoDraws(0)) {
    for (int y = 0; y < src.height(); ++y) refresh(y, 0, static_cast<int>(words_) - 1);
}

void StrokeDraws::refresh(int y, int firstWord, int lastWord) {
    if (pickTolerance_ > 255) {
        // No difference of bytes reaches it.
        std::fill_n(bits_.begin() + static_cast<std::ptrdiff_t>(y * words_ + firstWord), lastWord - firstWord + 1, 0);
        return;
    }
    const Words w{src_, dst_, bits_.data() + static_cast<std::size_t>(y) * words_, y, firstWord, lastWord,
                  static_cast<std::uint8_t>(pickTolerance_)};
    switch (width_) {
        case VectorWidth::Bytes64: return FillWidest(w);
        case VectorWidth::Bytes32: return FillWide(w);
        case VectorWidth::Bytes16: break;
    }
    FillNarrow(w);
}

void StrokeDraws::changed(int left, int top, const StrokeTipRows& tip) {
    const int y1 = std::min(src_.height() - 1, top + tip.strokeBottom);
    for (int y = std::max(0, top + tip.strokeTop); y <= y1; ++y) {
        const StrokeTipRows::Columns columns = tip.strokeColumns[static_cast<std::size_t>(y - top)];
        const int x0 = std::max(0, left + columns.first), x1 = std::min(src_.width() - 1, left + columns.last);
        if (x0 <= x1) refresh(y, x0 >> 6, x1 >> 6);
    }
}

// The search works on a copy of the seed and of the picture's values:
// through the references the compiler would have to store and load the
// seed again at every draw, in case a point written aliased it. The seed
// after a pair comes from the seed before it in one step, so that the next
// pair's draws need not wait for this pair's two steps one after the other.
bool StrokeDraws::findPoint(RandomGenerator& random, int& x, int& y, std::vector<StrokePoint>* drawn) const {
    std::uint32_t seed = random.seed();
    const int width = src_.width(), height = src_.height();
    const std::uint64_t* const bits = bits_.data();
    const std::size_t words = words_;
    const std::uint32_t pairMultiplier = pairMultiplier_, pairIncrement = pairIncrement_;
    bool found = false;
    StrokePoint p{0, 0};
    for (int draw = 0; draw < kPointSearchDraws && !found; ++draw) {
        RandomGenerator pair(seed);
        p.x = pair.next(width);
        p.y = pair.next(height);
        seed = seed * pairMultiplier + pairIncrement;  // pair.seed(), reached in one step
        if (drawn) drawn->push_back(p);
        found = bits[static_cast<std::size_t>(p.y) * words + static_cast<std::size_t>(p.x >> 6)] >> (p.x & 63) & 1;
    }
    random.setSeed(seed);
    x = p.x;
    y = p.y;
    return found;
}

bool StrokeDraws::anyQualifies() const {
    for (int y = 0; y < src_.height(); ++y)
        for (int x = 0; x < src_.width(); x += 64) {
            // The bits of columns beyond the picture are the margins' and do not count.
            const int n = std::min(64, src_.width() - x);
            const std::uint64_t used = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
            if (bits_[static_cast<std::size_t>(y) * words_ + static_cast<std::size_t>(x >> 6)] & used) return true;
        }
    return false;
}

}  // namespace mq
