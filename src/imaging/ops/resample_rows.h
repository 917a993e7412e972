// The rows of the two resamplers: each source row is spread out to the
// destination's bytes once (every destination byte's left and right
// neighbour side by side), then pairs of spread rows are blended with
// vectors, the weights worked out in the lanes.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq::resample {

// The two weightings: 15-bit bilinear weights, (FracX·InvY) shr 15 and
// (FracX·FracY) shr 15 for the right-hand pixels; or 16.16 weights, MulDiv
// of the column fraction by the rows' weights, the lower row weighing its
// fraction + 1.
enum class Weighting { Bilinear15, Smooth16 };

class RowResampler {
public:
    // Columns sample from x·stepX shr (15 or 16), the right neighbour kept
    // inside the row. Source rows are spread out only when the destination
    // is taller, so that most of them serve several destination rows; a
    // reduction reads each row about once and blends straight from it.
    RowResampler(const Bitmap& src, int dstWidth, int dstHeight, int stepX, Weighting weighting,
                 VectorWidth width);

    // The spread source rows of one band of destination rows, kept from one
    // of its rows to the next; bands may be blended at the same time.
    class Band {
        friend class RowResampler;
        struct SpreadRow {
            int source = -1;
            std::vector<std::uint8_t> left, right;
        };
        SpreadRow rows_[2];
    };
    Band band() const;

    // Writes one destination row from source rows `top` and `bottom` with
    // the rows' fraction (FY's low 15 or 16 bits).
    void blend(Band& band, int top, int bottom, int rowFraction, std::uint8_t* out) const;

    // Whether rows blend straight from the source rows (the destination is
    // no taller than the source); only such a resampler blends parts of rows.
    bool direct() const { return direct_ != nullptr; }

    // The pixels of one destination row, as blend writes them, whose left or
    // right neighbour lies in source columns lo .. hi; the others are left
    // as they are.
    void blendPart(int top, int bottom, int rowFraction, int lo, int hi, std::uint8_t* out) const;

    using BlendFunction = void (*)(const std::uint8_t* const* rows, const std::uint16_t* frac,
                                   int rowFraction, std::uint8_t* out, int count);
    // Where one destination pixel samples its source row: the byte offsets
    // of its left and right neighbours and the right one's weight.
    struct Column {
        std::int32_t left, right, frac;
    };
    using DirectFunction = void (*)(const std::uint8_t* top, const std::uint8_t* bottom, const Column* columns,
                                    std::size_t count, int rowFraction, std::uint8_t* out);
    // Four destination pixels (twelve bytes) spread from the sixteen source
    // bytes from `base` on, by two byte shuffles.
    struct Quad {
        std::int32_t base;
        std::uint8_t left[16], right[16];
    };

private:
    const Band::SpreadRow& spread(Band& band, int y, int keep) const;

    const Bitmap& src_;
    std::vector<Column> columns_;                         // per destination pixel
    std::vector<std::int32_t> leftOffset_, rightOffset_;  // per destination byte, for spreading
    std::vector<std::uint16_t> frac_;                     // the column fraction, per byte
    // The destination's first quads, as far as each reads inside the row,
    // when the vectors shuffle bytes (an enlargement's columns); the bytes
    // after them are spread one by one.
    std::vector<Quad> quads_;
    BlendFunction blend_;
    DirectFunction direct_;  // null when the rows are spread
};

}  // namespace mq::resample
