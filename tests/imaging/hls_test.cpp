/*
 * Checks the conversions between packed RGB colours and HLS values on a 0 .. 240 scale, both ways,
 * against fixed tables and then by round trips. Each table row feeds one parameterised case. The
 * forward table also drives the exact round-trip check, which keeps only its rows at luminance 120
 * and saturation 240. The broad round trip samples the colour cube, asserts every HLS value lies
 * in range, and keeps the worst channel error for colours and greys apart.
 */
#include "imaging/ops/hls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/case_name.h"

namespace mq {
namespace {

// One forward case. SteelBlue shows the scale: max 200 and min 100 give luminance 300 / 510 * 240
// = 141, saturation 100 / 210 * 240 = 114, and hue (4 - 50 / 100) * 40 = 140.
struct HlsCase {
    const char* name;
    int r, g, b;
    Hls hls;
};

// Values the colour picker shows for these colours.
const HlsCase kHlsCases[] = {
    {"Red", 255, 0, 0, {0, 120, 240}},        {"Green", 0, 255, 0, {80, 120, 240}},
    {"Blue", 0, 0, 255, {160, 120, 240}},     {"Yellow", 255, 255, 0, {40, 120, 240}},
    {"Cyan", 0, 255, 255, {120, 120, 240}},   {"Magenta", 255, 0, 255, {200, 120, 240}},
    {"Orange", 255, 128, 0, {20, 120, 240}},  {"SteelBlue", 100, 150, 200, {140, 141, 114}},
    {"DarkRed", 10, 0, 0, {0, 5, 240}},       {"White", 255, 255, 255, {160, 240, 0}},
    {"Black", 0, 0, 0, {160, 0, 0}},          {"Grey", 128, 128, 128, {160, 120, 0}},
    {"Silver", 192, 192, 192, {160, 181, 0}},
};

class HlsTable : public testing::TestWithParam<HlsCase> {};

// Orange 255, 128, 0 gives hue 128 / 255 * 40, which is 20.
TEST_P(HlsTable, RgbToHls) {
    const HlsCase& c = GetParam();
    EXPECT_EQ(ColorRGBToHLS(PackColour(c.r, c.g, c.b)), c.hls);
}

INSTANTIATE_TEST_SUITE_P(Colours, HlsTable, testing::ValuesIn(kHlsCases),
                         test::CaseName());

struct RgbCase {
    const char* name;
    Hls hls;
    int r, g, b;
};

// Colours round where greys truncate. DarkRed at luminance 5 gives 5 / 240 * 2 * 255 = 10.6, which
// comes back as 11. GreyTruncates gives 124 * 255 / 240 = 131.75, which comes back as 131.
const RgbCase kRgbCases[] = {
    {"Red", {0, 120, 240}, 255, 0, 0},
    {"Green", {80, 120, 240}, 0, 255, 0},
    {"Blue", {160, 120, 240}, 0, 0, 255},
    {"SteelBlue", {140, 141, 114}, 100, 150, 200},
    {"LightRed", {0, 124, 240}, 255, 9, 9},
    {"LighterSteelBlue", {140, 146, 136}, 99, 155, 211},
    {"DarkRed", {0, 5, 240}, 11, 0, 0},
    // Greys scale luminance down without rounding, whatever the hue.
    {"GreyTruncates", {160, 124, 0}, 131, 131, 131},
    {"GreyAnyHue", {30, 120, 0}, 127, 127, 127},
    {"White", {160, 240, 0}, 255, 255, 255},
    // Hue 240 is the same as hue 0.
    {"HueFullCircle", {240, 120, 240}, 255, 0, 0},
};

class RgbTable : public testing::TestWithParam<RgbCase> {};

TEST_P(RgbTable, HlsToRgb) {
    const RgbCase& c = GetParam();
    EXPECT_EQ(ColorHLSToRGB(c.hls.hue, c.hls.luminance, c.hls.saturation),
              PackColour(c.r, c.g, c.b));
}

INSTANTIATE_TEST_SUITE_P(Colours, RgbTable, testing::ValuesIn(kRgbCases),
                         test::CaseName());

// Largest absolute difference over the three low bytes (shifts 0, 8 and 16); the top byte of each
// value is never compared.
int ChannelError(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// The 0 .. 240 scale is coarser than 0 .. 255, so a round trip may move a
// channel a little, but never far; greys come back within one step.
TEST(HlsRoundTrip, EveryColourComesBackClose) {
    int worst = 0, worstGrey = 0;
    // Red in steps of 3 and green in steps of 5, with every blue, keeps the loop near a million
    // colours. Only hue gets a lower bound here.
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; ++b) {
                const std::uint32_t colour = PackColour(r, g, b);
                const Hls hls = ColorRGBToHLS(colour);
                ASSERT_GE(hls.hue, 0);
                ASSERT_LE(hls.hue, 240);
                ASSERT_LE(hls.luminance, 240);
                ASSERT_LE(hls.saturation, 240);
                worst = std::max(worst, ChannelError(colour, ColorHLSToRGB(hls.hue, hls.luminance,
                                                                           hls.saturation)));
            }
    // Every grey reports saturation 0 and the undefined hue, which the tables give as 160.
    // Saturation 0 is passed back explicitly.
    for (int v = 0; v < 256; ++v) {
        const std::uint32_t grey = PackColour(v, v, v);
        const Hls hls = ColorRGBToHLS(grey);
        EXPECT_EQ(hls.saturation, 0);
        EXPECT_EQ(hls.hue, kHlsUndefinedHue);
        worstGrey =
            std::max(worstGrey, ChannelError(grey, ColorHLSToRGB(hls.hue, hls.luminance, 0)));
    }
    EXPECT_LE(worst, 5);
    EXPECT_LE(worstGrey, 1);
}

TEST(HlsRoundTrip, PrimaryAndSecondaryColoursComeBackExactly) {
    for (const HlsCase& c : kHlsCases) {
        // The filter keeps the six primaries and secondaries and also Orange, which sits at the
        // same luminance and saturation.
        if (c.hls.luminance != 120 || c.hls.saturation != 240) continue;
        const std::uint32_t colour = PackColour(c.r, c.g, c.b);
        const Hls hls = ColorRGBToHLS(colour);
        EXPECT_EQ(ColorHLSToRGB(hls.hue, hls.luminance, hls.saturation), colour) << c.name;
    }
}

}  // namespace
}  // namespace mq
