// The colour ink engine: the flattened colours shifted in brightness, black
// ink where the kernel's answer falls below P2 - 64, the lift of every other
// inner pixel, and the paper printed a second time.
#include <gtest/gtest.h>

#include <algorithm>

#include "imaging/ops/hls.h"
#include "imaging/ops/neighbourhood.h"
#include "imaging/region/colour_ink.h"
#include "imaging/resources/catalogue.h"
#include "imaging/sketch/flatten_colours_with_ink.h"
#include "imaging/sketch/sketch_steps.h"
#include "support/case_name.h"
#include "support/gradient_picture.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

struct Engine {
    test::RecordingHost host;
    RandomGenerator random{11};
    EngineCaches caches;
    RunContext run{host, random, caches};

    Bitmap paint(Bitmap src, EffectParameters p, const FinishingOptions& finish = {}) {
        Bitmap dst;
        PaintColourInk(src, dst, p, MeanColour{}, finish, run);
        return dst;
    }

    // The engine's picture before its ink pass and its own paper print: the
    // softened source flattened and inked by the picture library, shifted
    // in brightness.
    Bitmap flattened(const Bitmap& src, EffectParameters p, const FinishingOptions& finish = {}) {
        Bitmap softened = src;
        SoftenImage(softened);
        Bitmap dst = softened;
        FlattenColoursWithInk(softened, dst, p, MeanColour{}, finish, run);
        ChangeBrightness(dst, p.P4 - 127);
        return dst;
    }
};

bool Black(const Bitmap& bmp, int x, int y) { return GetRgb(bmp, x, y) == Rgb{0, 0, 0}; }

struct ThresholdCase {
    const char* name;
    int grey, p2;
    bool inked;
};

class ColourInkThreshold : public testing::TestWithParam<ThresholdCase> {};

// A flat grey g answers 2 * g per channel, v = 2 * g, against P2 - 64.
TEST_P(ColourInkThreshold, InksTheInnerPixelsOfAFlatAreaOnlyBelowIt) {
    const ThresholdCase& c = GetParam();
    Engine engine;
    const Bitmap out = engine.paint(test::Uniform(9, 9, std::uint8_t(c.grey)), {30, c.p2, 0, 127, 0});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool inner = x >= 2 && x <= 6 && y >= 2 && y <= 6;
            EXPECT_EQ(Black(out, x, y), inner && c.inked) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourInkThreshold,
                         testing::Values(ThresholdCase{"p2_255_inks_a_flat_area_of_80", 80, 255, true},
                                         ThresholdCase{"p2_255_spares_a_flat_area_of_100", 100, 255, false},
                                         ThresholdCase{"p2_0_never_inks_a_flat_area", 30, 0, false},
                                         ThresholdCase{"p2_96_inks_a_flat_area_of_15", 15, 96, true}),
                         test::CaseName{});

TEST(PaintColourInk, LiftsEveryOtherInnerPixelBy25LessATenthOfItsSaturation) {
    Engine engine;
    const Bitmap src = test::Gradient(12, 10, 4);
    const EffectParameters p{30, 0, 2, 140, 0};
    const Bitmap base = engine.flattened(src, p);
    const Bitmap out = engine.paint(src, p);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const Rgb b = GetRgb(base, x, y), o = GetRgb(out, x, y);
            if (x < 2 || y < 2 || x > 9 || y > 7) {
                EXPECT_EQ(o, b) << x << "," << y;
                continue;
            }
            const Hls h = ColorRGBToHLS(PackColour(b.r, b.g, b.b));
            const std::uint32_t lifted = ColorHLSToRGB(h.hue, std::clamp(h.luminance - h.saturation / 10 + 25, 10, 255),
                                                       h.saturation);
            EXPECT_EQ(PackColour(o.r, o.g, o.b), lifted) << x << "," << y;
        }
}

struct SmallCase {
    const char* name;
    int width, height;
    bool texture;
};

class ColourInkSmall : public testing::TestWithParam<SmallCase> {};

// No pixel lies two inside the edges: the picture is the flattened one,
// printed on the paper a second time when the texture option is on.
TEST_P(ColourInkSmall, SkipsTheInkPassButKeepsTheOtherSteps) {
    const SmallCase& c = GetParam();
    const Bitmap tile = BuildTextureTile(resources::FindPicture("paper.textures"), 4);
    const FinishingOptions finish{true, c.texture, 1, &tile};
    const Bitmap src = test::Gradient(c.width, c.height, 9);
    Engine engine;
    Bitmap expected = engine.flattened(src, {30, 200, 1, 160, 0}, finish);
    const Bitmap once = expected;
    ApplyTextureOption(expected, finish, kStandardTextureStrengths, TexturePeriod::TileLessOne);
    EXPECT_EQ(engine.paint(src, {30, 200, 1, 160, 0}, finish), expected);
    EXPECT_EQ(once == expected, !c.texture);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourInkSmall,
                         testing::Values(SmallCase{"four_wide", 4, 12, true}, SmallCase{"four_high", 12, 4, true},
                                         SmallCase{"four_high_without_texture", 12, 4, false},
                                         SmallCase{"three_by_three", 3, 3, true}),
                         test::CaseName{});

TEST(PaintColourInk, SoftensItsSourceAndLeavesTheGeneratorSeededWith1969) {
    Engine engine;
    const Bitmap original = test::Gradient(10, 8, 2);
    Bitmap src = original;
    Bitmap dst;
    PaintColourInk(src, dst, {30, 30, 1, 127, 0}, MeanColour{}, {}, engine.run);
    Bitmap softened = original;
    SoftenImage(softened);
    EXPECT_EQ(src, softened);
    EXPECT_EQ(engine.random.seed(), 1969u);
    EXPECT_EQ(dst.width(), 10);
    EXPECT_EQ(dst.height(), 8);
}

// Stopped, the engine leaves the flattening's reference, the source softened
// twice: no outlines are inked or lifted.
TEST(PaintColourInk, AStopEndsTheEngineBeforeTheOutlines) {
    Engine engine;
    engine.host.stop = true;
    const Bitmap original = test::Gradient(10, 8, 2);
    Bitmap softened = original;
    SoftenImage(softened);
    SoftenImage(softened);
    EXPECT_EQ(engine.paint(original, {30, 30, 1, 127, 0}), softened);
}

// The kernel's answer straight from its cells at every pixel two inside the
// edges, and the lift through the colour model, against the ink step's
// sliding sums and lift on random pictures: every team and vector width,
// pictures of one band and of many, widths the sums cannot run across evenly.
Bitmap ReferenceOutlines(const Bitmap& src, Bitmap dst, int threshold) {
    for (int y = 2; y < src.height() - 2; ++y)
        for (int x = 2; x < src.width() - 2; ++x) {
            int answer = 0;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    const std::uint8_t* p = src.pixel(x + dx, y + dy);
                    answer += InkKernel[dx + 2][dy + 2] * (p[0] + p[1] + p[2]);
                }
            std::uint8_t* d = dst.pixel(x, y);
            if (answer / 3 < threshold) {
                d[0] = d[1] = d[2] = 0;
                continue;
            }
            const Hls h = ColorRGBToHLS(PackColour(d[2], d[1], d[0]));
            const std::uint32_t rgb =
                ColorHLSToRGB(h.hue, std::clamp(h.luminance - h.saturation / 10 + 25, 10, 255), h.saturation);
            d[2] = static_cast<std::uint8_t>(rgb), d[1] = static_cast<std::uint8_t>(rgb >> 8);
            d[0] = static_cast<std::uint8_t>(rgb >> 16);
        }
    return dst;
}

Bitmap Noise(int w, int h, unsigned seed) {
    Bitmap b(w, h);
    RandomGenerator g(seed);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < 3 * w; ++i) b.row(y)[i] = static_cast<std::uint8_t>(g.next(256));
    return b;
}

TEST(InkOutlines, AnswerAsTheKernelCellsForEveryTeam) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{5, 5}, Size{6, 40}, Size{40, 6}, Size{37, 101}, Size{9, 300}}) {
        const Bitmap src = Noise(size.w, size.h, static_cast<unsigned>(size.w + 5 * size.h));
        const Bitmap dst = Noise(size.w, size.h, 3);
        for (const int threshold : {-40, 60}) {
            const Bitmap expected = ReferenceOutlines(src, dst, threshold);
            for (const std::size_t helpers : {0u, 1u, 3u, 7u})
                for (const VectorWidth width : UsableVectorWidths()) {
                    TileTeam team(TileTeam::Helpers{helpers});
                    Bitmap out = dst;
                    InkOutlines(src, out, threshold, team, width);
                    ASSERT_EQ(out, expected) << size.w << " x " << size.h << ", threshold " << threshold << ", "
                                             << helpers << " helpers, width " << static_cast<int>(width);
                }
        }
    }
}

TEST(InkKernel, WeighsTwoInAllAndFiveTimesThePixelTwoRowsBelow) {
    int sum = 0;
    for (const auto& column : InkKernel)
        for (const int w : column) sum += w;
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(InkKernel[2][2], 30);
    EXPECT_EQ(InkKernel[2][4], -5);
    EXPECT_EQ(InkKernel[2][0], -1);
}

}  // namespace
}  // namespace mq
