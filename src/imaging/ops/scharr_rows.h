// The Scharr gradient that the hatched pencil sketch's contour strokes follow
// and the 3-D brush's stroke centres are chosen by, worked out for a whole
// row of pixels at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mq {

// The largest of the three channels' Scharr-weighted differences (weights
// 3, 10, 3), for the sketch each div 4 (truncated toward zero): gy from the
// row above less the row below, gx from the left column less the right
// column.
struct ScharrGradient {
    int gx, gy;
    bool operator==(const ScharrGradient&) const = default;
};

// The gradients of the inner pixels of one row at a time, for rows of one
// width (a row under 3 pixels has none).
class ScharrRow {
public:
    explicit ScharrRow(int width);

    // Works out the gradients of pixels 1 .. width - 2 from the row above,
    // the row itself and the row below, each channel's differences eight
    // bytes at a time.
    void compute(const std::uint8_t* above, const std::uint8_t* here, const std::uint8_t* below);

    // The gradient at pixel x (1 .. width - 2) of the row last computed.
    ScharrGradient at(int x) const {
        const ScharrGradient g = undivided(x);
        return {g.gx / 4, g.gy / 4};
    }
    // The same before the division by 4.
    ScharrGradient undivided(int x) const {
        const std::size_t j = 3 * static_cast<std::size_t>(x);
        return {std::max({vx_[j], vx_[j + 1], vx_[j + 2]}), std::max({vy_[j], vy_[j + 1], vy_[j + 2]})};
    }

private:
    int width_;
    // Each byte's own difference of the row (channel c of pixel x at 3 x + c).
    std::vector<std::int16_t> vx_, vy_;
};

}  // namespace mq
