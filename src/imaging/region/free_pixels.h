// The destination pixels that the region pass has not painted yet, kept as
// bits both row by row and column by column, so that a ring side walks only
// the free positions of its row or column, in order, and skips 64 painted
// positions with one test.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace mq {

class FreePixels {
public:
    // Free are the pixels of `dst` that are exact white.
    explicit FreePixels(const Bitmap& dst);

    bool isFree(int x, int y) const {
        return (rows_[rowOffset(y) + static_cast<std::size_t>(x / kBits)] >> (x % kBits)) & 1;
    }

    // The pixel (x, y) is painted from now on.
    void take(int x, int y) {
        Clear(rows_.data() + rowOffset(y), x);
        Clear(columns_.data() + columnOffset(x), y);
    }

    // Calls visit(x) for every free x of row y from xa to xb, ascending,
    // until visit returns false.
    template <class Visit>
    void forRow(int y, int xa, int xb, Visit&& visit) const {
        ForEachBit(rows_.data() + rowOffset(y), xa, xb, visit);
    }

    // Calls visit(y) for every free y of column x from ya to yb, ascending,
    // until visit returns false.
    template <class Visit>
    void forColumn(int x, int ya, int yb, Visit&& visit) const {
        ForEachBit(columns_.data() + columnOffset(x), ya, yb, visit);
    }

private:
    using Word = std::uint64_t;
    static constexpr int kBits = 64;

    static void Clear(Word* words, int i) { words[i / kBits] &= ~(Word{1} << (i % kBits)); }

    // Calls visit(i) for every set bit i from a to b, ascending, until it
    // returns false.
    template <class Visit>
    static void ForEachBit(const Word* words, int a, int b, Visit& visit) {
        if (a > b) return;
        const int first = a / kBits, last = b / kBits;
        for (int i = first; i <= last; ++i) {
            Word word = words[i];
            if (i == first) word &= ~Word{0} << (a % kBits);
            if (i == last) word &= ~Word{0} >> (kBits - 1 - b % kBits);
            for (; word != 0; word &= word - 1)
                if (!visit(i * kBits + std::countr_zero(word))) return;
        }
    }

    std::size_t rowOffset(int y) const { return static_cast<std::size_t>(y) * rowWords_; }
    std::size_t columnOffset(int x) const { return static_cast<std::size_t>(x) * columnWords_; }

    int rowWords_, columnWords_;
    std::vector<Word> rows_, columns_;  // bit x of row y, bit y of column x
};

}  // namespace mq
