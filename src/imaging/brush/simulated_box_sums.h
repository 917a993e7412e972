// The painting's difference from the source, summed over boxes as the
// simulated brush strokes' trials ask for it: every row's |painting - Src|
// over its three channels is kept summed in blocks of 64 columns, so a box
// adds up its blocks and sums only its two ends anew.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/brush/simulated_blend.h"
#include "imaging/ops/vector_width.h"
#include "imaging/picture.h"

namespace mq {

class BoxDifferences {
public:
    // The blocks of `painting` against `src` (one size) as they are now.
    BoxDifferences(const Bitmap& painting, const Bitmap& src, VectorWidth vectors);

    // The summed channel differences over columns left..right and rows
    // top..bottom, both ends included.
    std::int64_t sum(int left, int top, int right, int bottom) const;

    // The painting changed over that box (both ends included): its blocks
    // are summed anew.
    void changed(int left, int top, int right, int bottom);

private:
    static constexpr int kBlock = 64;
    std::int64_t run(int y, int from, int to) const;  // columns from .. to - 1 of row y
    const Bitmap& painting_;
    const Bitmap& src_;
    const DiffRun diff_;
    int blocksPerRow_;
    std::vector<std::int32_t> blocks_;
};

}  // namespace mq
