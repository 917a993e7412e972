// The vintage photo: smoothing passes in place, the grain of the paper
// tile, the sepia tone and its mix, colour and brightness, the vignette
// outside preview mode only, and its progress and pumping.
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "imaging/region/sepia.h"
#include "imaging/region/vignette.h"
#include "imaging/resources/catalogue.h"
#include "support/case_name.h"
#include "support/codec_fixtures.h"
#include "support/recording_host.h"
#include "support/uniform_picture.h"

namespace mq {
namespace {

// A picture of one grey per pixel, given row by row.
Bitmap Greys(int width, int height, const std::vector<int>& greys) {
    Bitmap bmp(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bmp.row(y)[3 * x] = bmp.row(y)[3 * x + 1] = bmp.row(y)[3 * x + 2] =
            static_cast<std::uint8_t>(greys[y * width + x]);
    return bmp;
}

struct SmoothCase {
    const char* name;
    int width, height, weight;
    std::vector<int> before, after;
};

class SepiaSmoothing : public testing::TestWithParam<SmoothCase> {};

TEST_P(SepiaSmoothing, RewritesThePictureInPlaceInnerPixelsFirst) {
    const SmoothCase& c = GetParam();
    Bitmap bmp = Greys(c.width, c.height, c.before);
    SmoothSepiaPass(bmp, c.weight);
    EXPECT_EQ(bmp, Greys(c.width, c.height, c.after));
}

// In the first case (2, 1) reads the smoothed (1, 1) = 10 and becomes 1; from
// the picture as it was it would stay 0. The edges follow over five
// neighbours, the corners stay. Pictures one pixel across smooth their one
// row or column once, over the two neighbours inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, SepiaSmoothing,
    testing::Values(SmoothCase{"centre_weight_0_takes_the_neighbours_mean", 4, 3, 0,
                               {0, 0, 0, 0, 0, 0, 80, 0, 0, 0, 0, 0}, {0, 2, 2, 0, 2, 10, 1, 1, 0, 2, 2, 0}},
                    SmoothCase{"centre_weight_255_changes_little", 4, 3, 255,
                               {0, 0, 0, 0, 0, 0, 80, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 77, 0, 0, 0, 0, 0}},
                    SmoothCase{"one_pixel_wide", 1, 4, 0, {0, 90, 30, 0}, {0, 15, 7, 0}},
                    SmoothCase{"one_pixel_high", 4, 1, 0, {0, 90, 30, 0}, {0, 15, 7, 0}},
                    SmoothCase{"one_pixel", 1, 1, 0, {90}, {90}},
                    SmoothCase{"two_by_two_has_only_corners", 2, 2, 0, {0, 90, 30, 60}, {0, 90, 30, 60}}),
    test::CaseName{});

TEST(SepiaSmoothing, LetsTheEventsInEvery256RowsOutsideThePreviewAndSmoothsTheSame) {
    std::vector<int> greys(4 * 600);
    for (std::size_t i = 0; i < greys.size(); ++i) greys[i] = static_cast<int>(i * 37 % 256);
    Bitmap quiet = Greys(4, 600, greys);
    SmoothSepiaPass(quiet, 40);
    for (const bool preview : {false, true}) {
        test::RecordingHost host;
        host.preview = preview;
        Bitmap bmp = Greys(4, 600, greys);
        SmoothSepiaPass(bmp, 40, &host);
        EXPECT_EQ(bmp, quiet) << preview;
        EXPECT_EQ(host.eventsLetIn, preview ? 0 : 2) << preview;  // rows 256 and 512
    }
}

struct Engine {
    test::RecordingHost host;
    RandomGenerator random{11};
    EngineCaches caches;
    RunContext run{host, random, caches};

    Bitmap paint(Bitmap src, EffectParameters p, const Bitmap& paper) {
        Bitmap dst;
        PaintSepia(src, dst, p, paper, run);
        return dst;
    }
};

struct PassCase {
    const char* name;
    int p2, passes;
};

class SepiaPasses : public testing::TestWithParam<PassCase> {};

TEST_P(SepiaPasses, AreP2Div10PlusOneEachOpenedByAReportAndAPump) {
    const PassCase& c = GetParam();
    Engine engine;
    const int w = 9;
    const Bitmap src = test::PatternPicture(w, 7);
    const Bitmap out = engine.paint(src, {0, c.p2, 50, 255, 127}, test::Uniform(57, 64, 190));
    EXPECT_EQ(engine.host.pumps, c.passes + w);
    std::vector<test::ProgressCall> opening = {{0, c.passes, 1, 2}};
    for (int p = 0; p < c.passes; ++p) opening.push_back({p, c.passes, 1, 2});
    opening.push_back({0, w - 1, 2, 2});
    ASSERT_GE(engine.host.progress.size(), opening.size());
    EXPECT_EQ(std::vector<test::ProgressCall>(engine.host.progress.begin(), engine.host.progress.begin() + opening.size()),
              opening);
    EXPECT_EQ(engine.host.progress.back(), (test::ProgressCall{100, 100, 2, 2}));

    // P1 = 0, P4 = 255 and P5 = 127 give the vignetted, smoothed picture.
    Bitmap expected = src;
    AddVignette(expected);
    for (int p = 0; p < c.passes; ++p) SmoothSepiaPass(expected, 255 - c.p2);
    EXPECT_EQ(out, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SepiaPasses,
                         testing::Values(PassCase{"p2_255_makes_26", 255, 26}, PassCase{"p2_0_makes_1", 0, 1},
                                         PassCase{"p2_9_makes_1", 9, 1}, PassCase{"p2_10_makes_2", 10, 2}),
                         test::CaseName{});

struct GrainCase {
    const char* name;
    int p3, paper;
    int grey;  // (r + g + b) div 3 of (100, 50, 20) with the grain
};

class SepiaGrain : public testing::TestWithParam<GrainCase> {};

TEST_P(SepiaGrain, PressesThePaperInByP3Over50) {
    const GrainCase& c = GetParam();
    Engine engine;
    engine.host.preview = true;
    Bitmap src(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) SetRgb(src, x, y, {100, 50, 20});
    // P4 = 0: every pixel is the grey of its grain-pressed colour plus P5 - 127.
    const Bitmap out = engine.paint(src, {255, 0, c.p3, 0, 130}, test::Uniform(57, 64, std::uint8_t(c.paper)));
    EXPECT_EQ(out, test::Uniform(6, 5, std::uint8_t(c.grey + 3)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SepiaGrain,
                         testing::Values(GrainCase{"p3_0_no_grain", 0, 150, 56},
                                         GrainCase{"p3_50_the_paper_as_it_is", 50, 150, 96},
                                         GrainCase{"p3_100_twice_the_contrast", 100, 150, 136},
                                         GrainCase{"paper_above_190_darkens", 100, 230, 6}),
                         test::CaseName{});

TEST(PaintSepia, TonesByTheMatrixAndMixesByP1) {
    Engine engine;
    engine.host.preview = true;
    Bitmap src(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) SetRgb(src, x, y, {100, 50, 20});
    const Bitmap paper = test::Uniform(57, 64, 190);
    // Full tone: R' = (42000 + 38450 + 3780) div 1000 = 84, G' = 72560 div 1000,
    // B' = 56520 div 1000.
    EXPECT_EQ(GetRgb(engine.paint(src, {255, 0, 50, 255, 127}, paper), 1, 1), (Rgb{84, 72, 56}));
    // Half: 84 * 127 div 255 + 100 * 128 div 255 = 41 + 50.
    EXPECT_EQ(GetRgb(engine.paint(src, {127, 0, 50, 255, 127}, paper), 1, 1), (Rgb{91, 60, 37}));
}

// P1 = 0, P4 = 0: each pixel is its grain-pressed grey, so the picture shows
// the paper's red channel as the engine reads it.
Bitmap GrainOf(const Bitmap& paper, int width, int height) {
    Engine engine;
    engine.host.preview = true;
    return engine.paint(test::Uniform(width, height, 120), {0, 0, 50, 0, 127}, paper);
}

TEST(PaintSepia, TheGrainIsTheWholePaperRepeatingEveryWidthLessOneColumnsAndHeightLessOneRows) {
    Bitmap paper(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) paper.pixel(x, y)[2] = static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
    const Bitmap out = GrainOf(paper, 600, 400);
    for (const auto& [x, y] : {std::pair{3, 4}, std::pair{150, 100}, std::pair{10, 198}, std::pair{298, 15}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(GetRgb(out, x, y), GetRgb(out, x + 299, y));
        EXPECT_EQ(GetRgb(out, x, y), GetRgb(out, x, y + 199));
        EXPECT_NE(GetRgb(out, x, y), GetRgb(out, x + 1, y));
        EXPECT_NE(GetRgb(out, x, y), GetRgb(out, x + 56, y)) << "no repeat after the corner's 56 columns";
    }
    // The paper is read everywhere but in its last column and row.
    for (const auto& [x, y, read] : {std::tuple{150, 100, true}, std::tuple{298, 198, true},
                                     std::tuple{299, 50, false}, std::tuple{50, 199, false}}) {
        Bitmap changed = paper;
        changed.pixel(x, y)[2] ^= 0xFF;
        EXPECT_EQ(GrainOf(changed, 600, 400) != out, read) << x << ", " << y;
    }
}

TEST(PaintSepia, APaperOnePixelAcrossRepeatsItsOneColumnAndAnEmptyOneIsRefused) {
    Bitmap column(1, 3);
    for (int y = 0; y < 3; ++y) column.pixel(0, y)[2] = static_cast<std::uint8_t>(100 + 40 * y);
    const Bitmap out = GrainOf(column, 5, 6);
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(GetRgb(out, 4, y), GetRgb(out, 0, y));
        EXPECT_EQ(GetRgb(out, 0, y), GetRgb(out, 0, y % 2));
    }
    EXPECT_NE(GetRgb(out, 0, 0), GetRgb(out, 0, 1));
    Engine engine;
    Bitmap src = test::Uniform(4, 4, 120), dst;
    EXPECT_THROW(PaintSepia(src, dst, {0, 0, 50, 0, 127}, Bitmap(), engine.run), std::invalid_argument);
    EXPECT_EQ(src, test::Uniform(4, 4, 120)) << "refused before the vignette";
}

// The program's aged paper is one tile of 1452 x 1032: its grain repeats
// every 1451 columns and 1031 rows, not every 56 and 63.
TEST(PaintSepia, TheProgramsPaperRepeatsEvery1451ColumnsAnd1031Rows) {
    const Bitmap& paper = resources::FindPicture("paper.aged");
    ASSERT_EQ(paper.width(), 1452);
    ASSERT_EQ(paper.height(), 1032);
    const Bitmap out = GrainOf(paper, 1460, 1040);
    int cornerRepeats = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(GetRgb(out, x, y), GetRgb(out, x + 1451, y));
            EXPECT_EQ(GetRgb(out, x, y), GetRgb(out, x, y + 1031));
            cornerRepeats += GetRgb(out, x, y) == GetRgb(out, x + 56, y + 63);
        }
    EXPECT_LT(cornerRepeats, 32);
}

TEST(PaintSepia, VignettesOnlyOutsidePreviewModeAndReportsNothingInIt) {
    const Bitmap paper = test::Uniform(57, 64, 190);
    const Bitmap src = test::Uniform(40, 30, 200);
    const EffectParameters plain{0, 0, 50, 255, 127};
    Engine preview;
    preview.host.preview = true;
    EXPECT_EQ(preview.paint(src, plain, paper), src);
    EXPECT_TRUE(preview.host.progress.empty());
    EXPECT_EQ(preview.host.pumps, 1 + 40);

    Engine full;
    const Bitmap out = full.paint(src, plain, paper);
    EXPECT_LT(out.pixel(0, 0)[0], out.pixel(20, 15)[0] - 50);
    EXPECT_EQ(out.pixel(20, 0)[0], out.pixel(20, 15)[0]);
}

// Outside the preview a stop asked is seen before the first smoothing pass,
// after its report and pump, and ends the run there; in the preview the run
// goes to its end.
TEST(PaintSepia, AStopEndsTheRunBeforeTheFirstSmoothingPassOutsideThePreview) {
    const Bitmap paper = test::Uniform(57, 64, 190);
    const Bitmap src = test::Uniform(40, 30, 200);
    for (const bool preview : {false, true}) {
        Engine engine;
        engine.host.stop = true;
        engine.host.preview = preview;
        engine.paint(src, {0, 0, 50, 255, 127}, paper);
        EXPECT_EQ(engine.host.pumps, preview ? 1 + 40 : 1) << preview;
        const std::vector<test::ProgressCall> opened{{0, 1, 1, 2}, {0, 1, 1, 2}};
        if (!preview) {
            EXPECT_EQ(engine.host.progress, opened);
        }
    }
}

}  // namespace
}  // namespace mq
