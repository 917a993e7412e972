// The colour match of the matched brush-stroke engine: how well one tip,
// placed at a pixel, covers a uniform colour of the source.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/brush/source_planes.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

// The best orientation found at a pixel. An error of kNoMatch means none yet
// (or, in the grid pass, already used).
inline constexpr std::int32_t kNoMatch = 99999999;
struct MatchEntry {
    std::int32_t error = kNoMatch;
    std::uint8_t orientation = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
};

// The ten orientations of the tip, each as paint values, the pixels that
// give the mean colour (value below 245) and the error weights (255 - value
// where that exceeds 10, else 0). Rows are `stride` wide, padded with
// pixels that neither paint nor weigh.
struct OrientedTips {
    static constexpr int kCount = 10;
    int size = 0, half = 0, stride = 0;
    std::array<std::vector<std::uint8_t>, kCount> value;
    std::array<std::vector<std::uint8_t>, kCount> valueBytes;  // each value three times, for a pixel's bytes
    std::array<std::vector<std::uint8_t>, kCount> inked;    // 0xFF where the value is below 245
    std::array<std::vector<std::uint16_t>, kCount> weight;
    std::array<std::vector<std::uint16_t>, kCount> weightShifted;  // weight shl 5, for the 16-bit sums
    std::array<int, kCount> inkedCount{};
    // Per row, the columns first .. last - 1 that hold the row's inked
    // pixels (none when first = last), the only ones a stamp paints; and
    // the rows first .. end - 1 that hold any, the only ones the sums and
    // the error meet.
    struct Columns {
        int first = 0, last = 0;
    };
    std::array<std::vector<Columns>, kCount> inkedColumns;
    struct Rows {
        int first = 0, end = 0;
    };
    std::array<Rows, kCount> inkedRows{};
    // The bytes from .. to - 1 of a tip plane that hold the inked rows,
    // widened to whole multiples of 64 bytes or of a row, whichever is more,
    // so that every vector width and every group of rows the sums and the
    // error read lies within them; outside them every pixel is transparent
    // and weighs nothing.
    struct Bytes {
        std::size_t from = 0, to = 0;
    };
    std::array<Bytes, kCount> inkedBytes{};

    // Takes the ten turned tips (size x size each).
    void build(const std::array<Bitmap, kCount>& tips);
    int valueAt(int k, int bx, int by) const { return value[k][by * stride + bx]; }
    // The values of the bytes of row by from column bx on.
    const std::uint8_t* valueBytesAt(int k, int bx, int by) const {
        return valueBytes[k].data() + 3 * (static_cast<std::size_t>(by) * stride + bx);
    }
};

// Tries the ten orientations at (x, y) and keeps in `entry` the first whose
// error is strictly below the entry's: the mean colour over the inked tip
// pixels on Src without its last column and row, the error summed over the
// window inside Src of ((|R - mean R| + |G - mean G| + |B - mean B|) x
// weight) shr 5.
// The windows inside the picture are summed with vectors of `width`
// (narrowed to what the processor runs); every width gives the same entry.
void MatchOrientations(const SourcePlanes& src, const OrientedTips& tips, int x, int y, MatchEntry& entry,
                       VectorWidth width = WidestVectors());

}  // namespace mq
