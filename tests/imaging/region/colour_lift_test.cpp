// The colour ink's luminance lift: every form against the colour model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/ops/hls.h"
#include "imaging/region/colour_lift.h"

namespace mq {
namespace {

TEST(LiftedColour, RaisesTheLuminanceBy25LessATenthOfTheSaturation) {
    for (const std::uint32_t colour : {PackColour(0, 0, 0), PackColour(255, 255, 255), PackColour(200, 40, 90),
                                       PackColour(12, 250, 130), PackColour(128, 128, 127)}) {
        const Hls h = ColorRGBToHLS(colour);
        EXPECT_EQ(LiftedColour(colour),
                  ColorHLSToRGB(h.hue, std::clamp(h.luminance - h.saturation / 10 + 25, 10, 255), h.saturation))
            << colour;
    }
    // White stays white (luminance 265 is kept at 255), black turns dark grey.
    EXPECT_EQ(LiftedColour(PackColour(255, 255, 255)), PackColour(255, 255, 255));
    EXPECT_EQ(LiftedColour(PackColour(0, 0, 0)), PackColour(26, 26, 26));
}

// Every colour there is, in rows of every length up to 20 pixels so that
// the eight-pixel groups end at every place, for every vector width.
TEST(ColourLift, LiftsEveryColourAsTheColourModelForEveryWidth) {
    constexpr int kColours = 1 << 24;
    std::vector<std::uint8_t> source(3 * static_cast<std::size_t>(kColours)), expected(source.size());
    for (int c = 0; c < kColours; ++c) {
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = c >> 16;
        std::uint8_t* s = &source[3 * static_cast<std::size_t>(c)];
        s[0] = static_cast<std::uint8_t>(b), s[1] = static_cast<std::uint8_t>(g), s[2] = static_cast<std::uint8_t>(r);
        const std::uint32_t lifted = LiftedColour(PackColour(r, g, b));
        std::uint8_t* e = &expected[3 * static_cast<std::size_t>(c)];
        e[0] = static_cast<std::uint8_t>(lifted >> 16), e[1] = static_cast<std::uint8_t>(lifted >> 8);
        e[2] = static_cast<std::uint8_t>(lifted);
    }
    for (const VectorWidth width : UsableVectorWidths()) {
        std::vector<std::uint8_t> out = source;
        ColourLift lift(width);
        int at = 0;
        for (int length = 1; at < kColours; length = length % 20 + 1) {
            const int count = std::min(length, kColours - at);
            lift.pixels(&out[3 * static_cast<std::size_t>(at)], count);
            at += count;
        }
        for (int c = 0; c < kColours; ++c)
            ASSERT_TRUE(std::equal(&out[3 * static_cast<std::size_t>(c)], &out[3 * static_cast<std::size_t>(c)] + 3,
                                   &expected[3 * static_cast<std::size_t>(c)]))
                << "colour " << c << ", width " << static_cast<int>(width);
    }
}

}  // namespace
}  // namespace mq
