// The 9 x 9 window sums of the local-contrast filters, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ops/padded_rows.h"
#include "imaging/picture.h"

namespace mq {

// For every pixel and channel of a picture row, the sum of the 81 values of
// its 9 x 9 window in the padded copy (margin 9, see padded_rows.h): padded
// rows y + 5 .. y + 13 and columns x + 5 .. x + 13, the pixel itself at
// (x + 9, y + 9). It keeps the padded rows of the current windows, built
// before the caller overwrites the picture, with running column sums down
// the picture and running window sums across each row.
class WindowSums9 {
public:
    // Starting at picture row `first`; the rows its windows reach above it
    // must still be as they were.
    explicit WindowSums9(const Bitmap& bmp, int first = 0);

    // Moves to picture row y. Rows come in order first, first + 1, ...; the
    // rows row y's window reaches from row y on must still be as they were,
    // the rows above y may already hold results.
    void advance(int y);

    // Byte 3 x + c of row y: the window sum of pixel x, channel c.
    const std::uint16_t* sums() const { return sums_.data(); }
    // Row y as it was.
    const std::uint8_t* original() const { return original_; }

private:
    PaddedRowRing rows_;                  // the nine rows of the windows and the one leaving
    std::vector<std::uint16_t> columns_;  // column sums of padded rows y + 5 .. y + 13
    std::vector<std::uint16_t> sums_;
    const std::uint8_t* original_ = nullptr;
    int first_;
};

}  // namespace mq
