// The pixels of a layer that no shape painted so far covers, for painting a
// layer of opaque shapes from the last to the first: a pixel keeps the
// colour of the first shape that reaches it, which is the colour the last
// one painted over it would have left, and each pixel is written once
// however many shapes overlap it. Kept as bits, one word for 64 columns.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "imaging/canvas24.h"

namespace mq {

class UncoveredPixels {
public:
    UncoveredPixels(int width, int height);

    // Every pixel uncovered again.
    void reset();

    bool allCovered() const { return firstOpenRow_ >= height_; }

    // The rows from the first to the last that still hold an uncovered
    // pixel, across the whole width (empty when all are covered).
    Rect openRows() const { return {0, firstOpenRow_, width_, lastOpenRow_ + 1}; }

    // Covers columns x0 .. x1 - 1 of row y (inside the picture), calling
    // paint(a, b) first for each run a .. b - 1 of them that was uncovered,
    // left to right.
    template <class Paint>
    void cover(int y, int x0, int x1, Paint&& paint) {
        if (x0 >= x1 || open_[static_cast<std::size_t>(y)] == 0) return;
        Word* words = bits_.data() + static_cast<std::size_t>(y) * rowWords_;
        int covered = 0;
        for (int i = x0 / kBits, last = (x1 - 1) / kBits; i <= last; ++i) {
            Word range = ~Word{0};
            if (i == x0 / kBits) range &= ~Word{0} << (x0 % kBits);
            if (i == last) range &= ~Word{0} >> (kBits - 1 - (x1 - 1) % kBits);
            Word runs = words[i] & range;
            if (runs == 0) continue;
            words[i] &= ~range;
            covered += std::popcount(runs);
            while (runs != 0) {
                const int a = std::countr_zero(runs);
                const int length = std::countr_one(runs >> a);
                paint(i * kBits + a, i * kBits + a + length);
                runs = length + a == kBits ? 0 : runs & (~Word{0} << (a + length));
            }
        }
        if (covered > 0) rowCovered(y, covered);
    }

    // Covers every pixel still uncovered, calling paint(y, a, b) for each
    // run, rows from the top.
    template <class Paint>
    void coverTheRest(Paint&& paint) {
        for (int y = firstOpenRow_; y <= lastOpenRow_; ++y)
            cover(y, 0, width_, [&](int a, int b) { paint(y, a, b); });
    }

private:
    using Word = std::uint64_t;
    static constexpr int kBits = 64;

    void rowCovered(int y, int pixels);

    int width_, height_, rowWords_;
    int firstOpenRow_ = 0, lastOpenRow_ = -1;
    std::vector<Word> bits_;  // bit x of row y: (x, y) uncovered
    std::vector<int> open_;   // uncovered pixels a row
};

}  // namespace mq
