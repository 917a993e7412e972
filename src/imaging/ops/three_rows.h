// Row-by-row support for the 3 x 3 filters that write in place.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/picture.h"

namespace mq {

// Walks a picture from a first row down for a 3 x 3 filter that overwrites
// each row as it goes: before row y is overwritten it keeps a copy of the
// row as it was, and for the inner rows (1 .. H - 2) it sums every byte with
// the bytes above and below it in the unchanged picture. Two rows of copies
// replace a working copy of the whole picture.
class ThreeRows {
public:
    // Starting at `first`, whose row above must still be as it was.
    explicit ThreeRows(const Bitmap& bmp, int first = 0);

    // Moves to row y; rows must come in order first, first + 1, ... and row
    // y must not have been written yet, nor any row below it.
    void advance(int y);

    bool inner() const { return inner_; }
    // Row y as it was.
    const std::uint8_t* original() const { return current_.data(); }
    // For inner rows: byte i of rows y - 1, y and y + 1 as they were, added.
    const std::uint16_t* columnSums() const { return sums_.data(); }

private:
    const Bitmap& bmp_;
    std::vector<std::uint8_t> previous_, current_;
    std::vector<std::uint16_t> sums_;
    bool inner_ = false;
};

}  // namespace mq
